/*
 * Turns the text form of FBX into the binary form in three passes over one tree. AsciiParser
 * builds nodes whose values are still text, AssignTypes walks them to settle the type letter of
 * each unquoted value, and BinaryWriter lays the nodes out as records. The order matters: the
 * parser marks unquoted values only with '?', while the writer picks the encoding from the letter.
 * The source text is needed only during the first pass, because nodes hold their own copies.
 */
#include "FbxBinary.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace orbix::test {
namespace {

// One value of a node. The parser sets 'S' for quoted text and '?' for the rest, and AssignTypes
// replaces '?' with the letter that is written to the file.
struct Property {
    char type = 'S';
    std::string text;               // a string, or a number's text
    std::vector<std::string> array; // for array types
};

struct Node {
    std::string name;
    std::vector<Property> properties;
    std::vector<Node> children;
};

class AsciiParser {
  public:
    explicit AsciiParser(const std::string& text) : text_(text) {}

    // Reads siblings up to the closing brace, which it consumes, or to the end of the text, so the
    // same method serves the top level and a nested body. It and ParseNode call each other once
    // per nesting level.
    std::vector<Node> Nodes() {
        std::vector<Node> nodes;
        for (;;) {
            SkipSpace(true);
            if (pos_ >= text_.size()) return nodes;
            if (text_[pos_] == '}') {
                ++pos_;
                return nodes;
            }
            nodes.push_back(ParseNode());
        }
    }

  private:
    // A line break ends a node that has no body, so ParseNode passes false to be able to see it. A
    // ';' comment is skipped up to its line break, not past it, which leaves that decision to the
    // flag.
    void SkipSpace(bool newlines) {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == ';') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (c == ' ' || c == '\t' || (newlines && (c == '\r' || c == '\n'))) {
                ++pos_;
            } else {
                return;
            }
        }
    }

    // Leaves the position on the stop character, so the caller has to step over it.
    std::string Until(const char* stops) {
        std::size_t from = pos_;
        while (pos_ < text_.size() && !std::strchr(stops, text_[pos_]))
            ++pos_;
        return text_.substr(from, pos_ - from);
    }

    Node ParseNode() {
        Node node;
        node.name = Until(":");
        ++pos_;
        for (;;) {
            SkipSpace(false);
            if (pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n') return node;
            char c = text_[pos_];
            if (c == '{') {
                ++pos_;
                node.children = Nodes();
                return node;
            }
            // After a comma the value list may go on in the next line, so here a line break does
            // not end the node.
            if (c == ',') {
                ++pos_;
                SkipSpace(true);
            } else if (c == '"') {
                ++pos_;
                node.properties.push_back({'S', Until("\""), {}});
                ++pos_;
            } else if (c == '*') {
                node.properties.push_back(ParseArray());
            } else {
                node.properties.push_back({'?', Until(", \t\r\n{}"), {}});
            }
        }
    }

    // *N { a: v,v,... }
    Property ParseArray() {
        // The declared count is skipped; the length comes from the values found. "*3 { a: 1,2,3 }"
        // gives "1", "2" and "3".
        Until("{");
        ++pos_;
        SkipSpace(true);
        Until(":");
        ++pos_;
        // The text stays empty, which lets AssignTypes recognise an array even when it has no
        // values.
        Property array{'?', "", {}};
        for (;;) {
            SkipSpace(true);
            std::string value = Until(", \t\r\n}");
            // Nothing is read when a space stands before a comma or the closing brace, and that is
            // not a value.
            if (!value.empty()) array.array.push_back(value);
            if (pos_ >= text_.size()) return array;
            if (text_[pos_] == '}') {
                ++pos_;
                return array;
            }
            if (text_[pos_] == ',') ++pos_;
        }
    }

    // A reference, so the string must outlive the parser.
    const std::string& text_;
    std::size_t pos_ = 0;
};

bool IsFraction(const std::string& number) {
    return number.find_first_of(".eE") != std::string::npos;
}

// Binary FBX types every value; ASCII leaves it to the reader, so it is worked out from where
// the value stands.
void AssignTypes(Node& node, const std::string& parent) {
    static const std::set<std::string> kDoubleArrays = {"Vertices",  "Normals",       "UV",     "Weights",
                                                        "Transform", "TransformLink", "Matrix", "Colors",
                                                        "Tangents",  "Binormals"};
    static const std::set<std::string> kIntegerPropertyTypes = {"int", "Integer", "enum", "bool", "Bool"};
    static const std::set<std::string> kLongPropertyTypes = {"KTime", "ULongLong"};
    // These hold doubles even where the text shows a whole number, which would otherwise be typed
    // 'I'.
    static const std::set<std::string> kDoubleNodes = {"ModelUVTranslation", "ModelUVScaling",
                                                       "Link_DeformAcuracy"};
    for (std::size_t i = 0; i < node.properties.size(); ++i) {
        Property& p = node.properties[i];
        if (p.type == 'S') {
            // "Class::name" is stored as "name\0\1Class" in binary files.
            std::size_t colons = p.text.find("::");
            // "Model::arm" becomes "arm", a zero byte, a one byte, then "Model". The explicit
            // length of 2 is needed because the zero would otherwise end the literal.
            if (colons != std::string::npos)
                p.text = p.text.substr(colons + 2) + std::string("\0\1", 2) + p.text.substr(0, colons);
            continue;
        }
        // The node's name alone decides the element type of an array; names not matched here, such
        // as PolygonVertexIndex, get 32-bit integers.
        if (!p.array.empty() || p.text.empty()) {
            p.type = kDoubleArrays.count(node.name)                                           ? 'd'
                     : node.name == "KeyTime"                                                 ? 'l'
                     : node.name.rfind("KeyValue", 0) == 0 || node.name == "KeyAttrDataFloat" ? 'f'
                                                                                              : 'i';
            continue;
        }
        if (p.text == "T" || p.text == "F" || p.text == "Y" || p.text == "N") {
            p.type = 'C';
        } else if (node.name == "P" && i >= 4) {
            // The first four values of a P line describe it and the second names its type, so a 10
            // in a "Lcl Translation" line becomes a double although it looks like an integer.
            const std::string& kind = node.properties[1].text;
            p.type = kIntegerPropertyTypes.count(kind) ? 'I' : kLongPropertyTypes.count(kind) ? 'L' : 'D';
        } else if (IsFraction(p.text) || kDoubleNodes.count(node.name)) {
            p.type = 'D';
        } else if ((parent == "Objects" && i == 0) || (node.name == "C" && i > 0) ||
                   node.name == "RootNode" || (node.name == "Document" && i == 0)) {
            // Object ids are 64-bit: the first value of an object, the ends of a connection after
            // its leading kind, and the root node's id.
            p.type = 'L';
        } else {
            p.type = 'I';
        }
    }
    for (Node& child : node.children)
        AssignTypes(child, node.name);
}

// Appends records to one buffer and patches their headers once sizes are known. Numbers are copied
// in the machine's byte order, which must be little-endian to match the format.
class BinaryWriter {
  public:
    explicit BinaryWriter(std::uint32_t version) : wide_(version >= 7500) {
        // The lengths are given because the header contains zero bytes. With the version it takes
        // 20 + 3 + 4 = 27 bytes, so the first record starts at offset 27.
        out_.append("Kaydara FBX Binary  ", 20);
        out_.append("\0\x1a\0", 3);
        Put<std::uint32_t>(version);
    }

    void Nodes(const std::vector<Node>& nodes) {
        for (const Node& node : nodes)
            Write(node);
        Null();
    }

    // Moves the buffer out, so it has to be the last call on a writer.
    std::string Take() {
        out_.append(160, '\0'); // the footer readers skip
        return std::move(out_);
    }

  private:
    template <typename T> void Put(T value) {
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <typename T> void PutAt(std::size_t at, T value) {
        std::memcpy(&out_[at], &value, sizeof value);
    }
    void PutOffset(std::size_t at, std::uint64_t value) {
        if (wide_) {
            PutAt<std::uint64_t>(at, value);
        } else {
            PutAt<std::uint32_t>(at, static_cast<std::uint32_t>(value));
        }
    }
    std::size_t OffsetSize() const { return wide_ ? 8 : 4; }
    // An empty record ends a list of siblings: three zero fields and a zero name length, 13 bytes
    // in narrow files and 25 in wide ones.
    void Null() { out_.append(3 * OffsetSize() + 1, '\0'); }

    // Three doubles are stored as count 3, encoding 0, byte length 24, then the 24 raw bytes.
    template <typename T, typename Parse> void Array(const std::vector<std::string>& values, Parse parse) {
        Put<std::uint32_t>(static_cast<std::uint32_t>(values.size()));
        Put<std::uint32_t>(0); // not compressed
        Put<std::uint32_t>(static_cast<std::uint32_t>(values.size() * sizeof(T)));
        for (const std::string& v : values)
            Put<T>(static_cast<T>(parse(v.c_str())));
    }

    void WriteProperty(const Property& p) {
        out_ += p.type;
        auto toLong = [](const char* s) { return std::strtoll(s, nullptr, 10); };
        auto toDouble = [](const char* s) { return std::strtod(s, nullptr); };
        switch (p.type) {
        case 'S':
            Put<std::uint32_t>(static_cast<std::uint32_t>(p.text.size()));
            out_ += p.text;
            break;
        case 'C':
            out_ += static_cast<char>(p.text == "T" || p.text == "Y");
            break;
        case 'I':
            Put<std::int32_t>(static_cast<std::int32_t>(toLong(p.text.c_str())));
            break;
        case 'L':
            Put<std::int64_t>(toLong(p.text.c_str()));
            break;
        case 'D':
            Put<double>(toDouble(p.text.c_str()));
            break;
        case 'd':
            Array<double>(p.array, toDouble);
            break;
        case 'f':
            Array<float>(p.array, toDouble);
            break;
        case 'l':
            Array<std::int64_t>(p.array, toLong);
            break;
        default:
            Array<std::int32_t>(p.array, toLong);
            break;
        }
    }

    void Write(const Node& node) {
        const std::size_t start = out_.size();
        // Reserves the end offset, property count and property byte length, since the first and
        // last are known only after the contents are written.
        out_.append(3 * OffsetSize(), '\0');
        PutOffset(start + OffsetSize(), node.properties.size());
        // The length has a single byte, so a name can have at most 255 characters.
        out_ += static_cast<char>(node.name.size());
        out_ += node.name;
        const std::size_t propertiesStart = out_.size();
        for (const Property& p : node.properties)
            WriteProperty(p);
        PutOffset(start + 2 * OffsetSize(), out_.size() - propertiesStart);
        // A node without children gets no terminating empty record.
        if (!node.children.empty()) Nodes(node.children);
        // Counted from the start of the file and past the children with their terminator, so it is
        // patched last.
        PutOffset(start, out_.size());
    }

    bool wide_;
    std::string out_;
};

} // namespace

std::string AsciiFbxToBinary(const std::string& ascii, std::uint32_t version) {
    std::vector<Node> nodes = AsciiParser(ascii).Nodes();
    for (Node& node : nodes)
        AssignTypes(node, "");
    BinaryWriter writer(version);
    writer.Nodes(nodes);
    return writer.Take();
}

} // namespace orbix::test
