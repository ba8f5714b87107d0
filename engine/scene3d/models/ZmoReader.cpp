/*
 * Reads the engine's text model format by descending through nested chunks: ReadZmo, ReadObject,
 * ReadMesh and ReadAttrib each handle one level. The three inner ones loop on the scanner's
 * NextInChunk until their chunk closes, skip chunks they do not know, and pass a failure up as
 * false. Arrays are checked against counts read earlier in the same chunk, so the order of chunks
 * in the file matters. FinishMesh then compares the complete mesh with its declared counts.
 */
#include "scene3d/models/ZmoReader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/ErrorReport.h"
#include "scene3d/models/ZmoScanner.h"

namespace orbix {
namespace {

// Holds an attribute as the file declares it, before it is known whether it can be kept. Values
// stay doubles until StoreAttrib converts them to the attribute's type.
struct AttribChunk {
    VertexAttribData data;
    std::string type;
    int components = 0;
    std::vector<double> values;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

template <std::size_t N> bool ReadFloats(ZmoScanner& scanner, const char* name, std::array<float, N>& out) {
    std::vector<double> values;
    // out is written only after the whole array has been read, so a failed read leaves its
    // previous value in place.
    if (!scanner.ReadArray(name, false, N, values)) return false;
    std::copy(values.begin(), values.end(), out.begin());
    return true;
}

// False until both Type and Components have been read, since the defaults are an empty type and 0.
// A Data chunk placed ahead of them is therefore skipped.
bool Keepable(const AttribChunk& attrib) {
    return (attrib.type == "float" || attrib.type == "ubyte") && attrib.components >= 1 &&
           attrib.components <= 4;
}

bool ReadAttrib(ZmoScanner& scanner, std::uint32_t vertexCount, AttribChunk& attrib) {
    std::string chunk, value;
    for (;;) {
        switch (scanner.NextInChunk(chunk)) {
        case ZmoScanner::Next::Close:
            return true;
        case ZmoScanner::Next::Failed:
            return false;
        case ZmoScanner::Next::Chunk:
            break;
        }
        if (chunk == "Name") {
            if (!scanner.ReadValue(attrib.data.name)) return false;
        } else if (chunk == "Type") {
            if (!scanner.ReadValue(value)) return false;
            attrib.type = Lower(value);
        } else if (chunk == "Components") {
            std::uint32_t components = 0;
            if (!scanner.ReadCount(chunk, components)) return false;
            // Capping at 5 keeps the conversion to int in range and still marks the count as
            // unusable: 4000000000 becomes 5, which Keepable refuses just like the original
            // number.
            attrib.components = static_cast<int>(std::min<std::uint32_t>(components, 5));
        } else if (chunk == "Normalize") {
            if (!scanner.ReadValue(value)) return false;
            // Case matters here, unlike for Type, which is lowered first: "Yes" leaves normalize
            // false.
            attrib.data.normalize = value == "yes";
        } else if (chunk == "Data" && !Keepable(attrib)) {
            // Dropped anyway: its data is not checked against counts it cannot have.
            if (!scanner.SkipChunkBody()) return false;
        } else if (chunk == "Data") {
            bool bytes = attrib.type == "ubyte";
            // Widened before multiplying, so that a large vertex count does not wrap in 32 bits.
            std::size_t expected =
                static_cast<std::size_t>(vertexCount) * static_cast<std::size_t>(attrib.components);
            if (!scanner.ReadArray("VertexAttrib:Data", bytes, expected, attrib.values)) return false;
        } else if (!scanner.SkipChunkBody()) {
            return false;
        }
    }
}

enum class Stored { Kept, Dropped, Failed };

// The attribute's values in its own type; an attribute of another type or with a component
// count outside 1..4 is dropped.
Stored StoreAttrib(ZmoScanner& scanner, AttribChunk& attrib) {
    // Dropping is not a failure: no message is given and the rest of the mesh is still read.
    if (!Keepable(attrib)) return Stored::Dropped;
    VertexAttribData& data = attrib.data;
    data.components = attrib.components;
    if (attrib.type == "float") {
        data.type = VertexAttribType::Float;
        data.floats.assign(attrib.values.begin(), attrib.values.end());
        return Stored::Kept;
    }
    data.type = VertexAttribType::UByte;
    for (double value : attrib.values) {
        // Checked before the cast, because converting a double outside the target's range is
        // undefined. 255 is kept, 256 fails the load.
        if (value < 0 || value > 255) {
            scanner.ReportBadValue(std::to_string(static_cast<long long>(value)), "VertexAttrib:Data");
            return Stored::Failed;
        }
        data.bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return Stored::Kept;
}

std::size_t ValueCount(const VertexAttribData& data) {
    return data.type == VertexAttribType::Float ? data.floats.size() : data.bytes.size();
}

// Every count the mesh declares must be backed by the data it holds, and every index must name
// a vertex the mesh has, or drawing would read past its data.
bool FinishMesh(ZmoScanner& scanner, MeshData& mesh, std::uint32_t indexCount,
                const std::vector<double>& indices) {
    // Repeated here although ReadArray was given a count, because VertexCount may change after an
    // attribute was read and an attribute may have no Data at all. Four vertices with three
    // components need exactly 12 values.
    for (const VertexAttribData& data : mesh.attributes) {
        std::size_t expected = static_cast<std::size_t>(mesh.vertexCount) * data.components;
        bool bytes = data.type == VertexAttribType::UByte;
        if (ValueCount(data) != expected)
            return scanner.ReportCountError("VertexAttrib:Data", bytes, ValueCount(data) > expected);
    }
    // Also reached when the mesh did list attributes but every one of them was dropped.
    if (mesh.vertexCount > 0 && mesh.attributes.empty())
        return scanner.Fail("file format error, a mesh has " + std::to_string(mesh.vertexCount) +
                            " vertices but no vertex data");
    if (indices.size() != indexCount) return scanner.ReportCountError("Indices", true, false);
    if (indexCount % 3 != 0)
        return scanner.Fail("file format error, index count " + std::to_string(indexCount) +
                            " is not a multiple of 3");
    mesh.indices.reserve(indices.size());
    for (double value : indices) {
        // A mesh of 4 vertices accepts 0 to 3. With no vertices every index is refused, while a
        // mesh with neither vertices nor indices passes.
        if (value < 0 || value >= mesh.vertexCount)
            return scanner.Fail("file format error, index " + std::to_string(static_cast<long long>(value)) +
                                " is out of range for a mesh of " + std::to_string(mesh.vertexCount) +
                                " vertices");
        mesh.indices.push_back(static_cast<std::uint32_t>(value));
    }
    return true;
}

// Fills the caller's mesh directly, so after a failure it is left partly filled and must be
// discarded.
bool ReadMesh(ZmoScanner& scanner, MeshData& mesh) {
    std::string chunk;
    std::uint32_t indexCount = 0;
    std::vector<double> indices;
    for (;;) {
        switch (scanner.NextInChunk(chunk)) {
        case ZmoScanner::Next::Close:
            return FinishMesh(scanner, mesh, indexCount, indices);
        case ZmoScanner::Next::Failed:
            return false;
        case ZmoScanner::Next::Chunk:
            break;
        }
        bool ok = true;
        if (chunk == "VertexCount") {
            ok = scanner.ReadCount(chunk, mesh.vertexCount);
        } else if (chunk == "IndexCount") {
            ok = scanner.ReadCount(chunk, indexCount);
        } else if (chunk == "VertexAttrib") {
            AttribChunk attrib;
            // Passes the vertex count as read so far, which is 0 if VertexCount has not come yet.
            // Indices depends on IndexCount in the same way.
            ok = ReadAttrib(scanner, mesh.vertexCount, attrib);
            // StoreAttrib runs only after a successful read; a failed one is mapped to Failed so
            // that both kinds of error leave through the same check.
            Stored stored = ok ? StoreAttrib(scanner, attrib) : Stored::Failed;
            if (stored == Stored::Kept) mesh.attributes.push_back(std::move(attrib.data));
            ok = stored != Stored::Failed;
        } else if (chunk == "Indices") {
            ok = scanner.ReadArray("Indices", true, indexCount, indices);
        } else {
            ok = scanner.SkipChunkBody();
        }
        if (!ok) return false;
    }
}

bool ReadObject(ZmoScanner& scanner, ModelData& out) {
    std::string chunk;
    for (;;) {
        switch (scanner.NextInChunk(chunk)) {
        case ZmoScanner::Next::Close:
            return true;
        case ZmoScanner::Next::Failed:
            return false;
        case ZmoScanner::Next::Chunk:
            break;
        }
        bool ok = true;
        if (chunk == "Position") {
            ok = ReadFloats(scanner, "Position", out.position);
        } else if (chunk == "RotationQuat") {
            ok = ReadFloats(scanner, "RotationQuat", out.rotation);
        } else if (chunk == "Mesh") {
            // Each Mesh chunk appends one mesh. The reference stays valid because ReadMesh does
            // not touch out.meshes.
            ok = ReadMesh(scanner, out.meshes.emplace_back());
        } else {
            // Vertex data directly under the object is reported but does not end the load: the
            // chunk is skipped and reading goes on.
            if (chunk == "VertexAttrib")
                ReportError("ZMO format has changed to require a Mesh tag around vertex data");
            ok = scanner.SkipChunkBody();
        }
        if (!ok) return false;
    }
}

} // namespace

bool ReadZmo(const std::string& fileName, std::string_view text, ModelData& out) {
    ZmoScanner scanner(fileName, text);
    if (!scanner.SkipSpace()) return scanner.Fail("no object data chunk found");
    std::string name;
    if (!scanner.ReadChunkHead(name)) return false;
    // Only an object chunk describes a model; any other first chunk leaves the model empty.
    if (name != "Object") return scanner.SkipChunkBody();
    // Ends with the object's closing; text after that first chunk is not read.
    return ReadObject(scanner, out);
}

} // namespace orbix
