// Saved values read back through the file commands: the file is the input, and the input's
// own bytes choose the sequence of reads (byte, integer, float, the two string forms, line,
// a seek) until the end of the file.
#include <cstddef>
#include <cstdint>

#include "FuzzFiles.h"
#include <orbix/Files.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbix;
    const uint32_t id = OpenToRead(fuzz::WriteFuzzFile("values.dat", data, size));
    if (!id) return 0;
    for (size_t step = 0; step < size && !FileEOF(id); ++step) {
        switch (data[step] % 7) {
        case 0:
            ReadByte(id);
            break;
        case 1:
            ReadInteger(id);
            break;
        case 2:
            ReadFloat(id);
            break;
        case 3:
            ReadString(id);
            break;
        case 4:
            ReadString2(id);
            break;
        case 5:
            ReadLine(id);
            break;
        default:
            SetFilePos(id, data[step] * 131 - GetFilePos(id));
            break;
        }
    }
    CloseFile(id);
    return 0;
}
