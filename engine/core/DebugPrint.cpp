/*
 * Appends text and formatted numbers to one process-wide string until TakePrintBuffer carries it
 * off; the string has no lock, so calls must not overlap between threads.
 */
#include "DebugPrint.h"

#include "StringFormat.h"

namespace orbix {
namespace {

std::string& Buffer() {
    static std::string buffer;
    return buffer;
}

} // namespace

void PrintC(const std::string& text) {
    Buffer() += text;
}
void PrintC(int value) {
    PrintC(Format("%d", value));
}
void PrintC(unsigned value) {
    PrintC(Format("%u", value));
}
void PrintC(float value) {
    PrintC(Format("%.6f", static_cast<double>(value)));
}

void Print(const std::string& text) {
    PrintC(text + "\n");
}
void Print(int value) {
    Print(Format("%d", value));
}
void Print(unsigned value) {
    Print(Format("%u", value));
}
void Print(float value) {
    Print(Format("%.6f", static_cast<double>(value)));
}

std::string TakePrintBuffer() {
    std::string text;
    // Swapping with a fresh string hands the text over without a copy and leaves the buffer empty.
    text.swap(Buffer());
    return text;
}

} // namespace orbix
