/*
 * Parses OBJ text into a single triangle mesh. SplitLines cuts the text into token views, ReadObj
 * sorts the lines into the arrays of ObjData, and ObjBuilder turns face tokens into vertices and
 * indices, making normals when the file has none. Nothing is copied between these stages: tokens
 * point into the text and faces point into the list of lines, so both must stay alive and
 * unchanged until Build returns.
 */
#include "scene3d/models/ObjReader.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "core/ErrorReport.h"
#include "scene3d/models/MeshAttributes.h"

namespace orbix {
namespace {

using Tokens = std::vector<std::string_view>;

// FNV-1a, 32 bits: face tokens are short and mostly differ in their last characters.
struct Fnv1a {
    std::size_t operator()(std::string_view text) const {
        std::uint32_t hash = 0x811c9dc5u;
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 16777619u;
        }
        return hash;
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Lines without tokens are left out, so callers can read line[0] unchecked. Counting '\r' as blank
// makes Windows line ends work without special handling.
std::vector<Tokens> SplitLines(std::string_view text) {
    std::vector<Tokens> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        Tokens tokens;
        for (std::size_t i = start; i < end;) {
            while (i < end && IsBlank(text[i]))
                ++i;
            std::size_t from = i;
            while (i < end && !IsBlank(text[i]))
                ++i;
            if (i > from) tokens.push_back(text.substr(from, i - from));
        }
        if (!tokens.empty()) lines.push_back(std::move(tokens));
        start = end + 1;
    }
    return lines;
}

// A missing token reads as 0, so short lines are accepted. The copy into a string is needed
// because strtof wants a terminated text and a token is a view into the middle of the file.
float Number(const Tokens& tokens, std::size_t i) {
    if (i >= tokens.size()) return 0;
    std::string text(tokens[i]);
    // A value a float cannot hold reads as 0, like any other unreadable number.
    float value = std::strtof(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

// A 1-based index no larger than count, as a 0-based one; -1 when it is anything else.
long Index(std::string_view text, std::size_t count) {
    std::string digits(text);
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(digits.c_str(), &end, 10);
    // The end pointer check refuses trailing characters. With count 8, "8" gives 7, while "9",
    // "0", "-1" and "3x" give -1.
    if (errno != 0 || end != digits.c_str() + digits.size() || value < 1 ||
        static_cast<std::size_t>(value) > count)
        return -1;
    return value - 1;
}

// uvs and uvs1 grow together, one entry per "vt" line, so one texture index serves both. faces
// points at lines owned by ReadObj.
struct ObjData {
    std::vector<float> positions, normals, uvs, uvs1; // 3, 3, 2 and 2 per entry
    bool hasUv1 = false;
    std::vector<const Tokens*> faces;
};

// Good for one Build: next_ is not reset, and the attribute pointers refer to the mesh being
// filled. The file name and data are held by reference and must outlive the builder.
class ObjBuilder {
  public:
    ObjBuilder(const std::string& fileName, const ObjData& data) : fileName_(fileName), data_(data) {}

    bool Build(MeshData& mesh);

  private:
    bool Fail(const char* detail) {
        ReportMessage("Failed to load object \"" + fileName_ + "\", " + detail);
        return false;
    }
    bool AddVertex(std::string_view token);
    void GenerateNormals();

    const std::string& fileName_;
    const ObjData& data_;
    MeshData* mesh_ = nullptr;
    VertexAttribData *position_ = nullptr, *normal_ = nullptr, *uv_ = nullptr, *uv1_ = nullptr;
    std::uint32_t next_ = 0;
};

// One vertex from a token p, p/t, p//n or p/t/n.
bool ObjBuilder::AddVertex(std::string_view token) {
    std::string_view parts[3];
    for (int part = 0; part < 3; ++part) {
        std::size_t slash = token.find('/');
        // "7//3" gives "7", "" and "3"; a plain "7" stops at the first part and leaves the others
        // empty, which below means not given.
        parts[part] = token.substr(0, slash);
        if (slash == std::string_view::npos) break;
        token.remove_prefix(slash + 1);
    }
    if (parts[0].empty()) return Fail("unexpected blank token in face list");
    long p = Index(parts[0], data_.positions.size() / 3);
    if (p < 0) return Fail("position index out of range");
    // This number has to match the one Build assigned to the token, which holds because Build
    // calls in here only when the token's number equals next_.
    std::uint32_t v = next_++;
    for (int k = 0; k < 3; ++k)
        position_->floats[3 * v + k] = data_.positions[3 * p + k];
    if (!parts[1].empty()) {
        long t = Index(parts[1], data_.uvs.size() / 2);
        if (t < 0) return Fail("texture coordinate index out of range");
        for (int k = 0; k < 2; ++k) {
            if (uv_) uv_->floats[2 * v + k] = data_.uvs[2 * t + k];
            // uv1_ is null when no "vt" line has four numbers.
            if (uv1_) uv1_->floats[2 * v + k] = data_.uvs1[2 * t + k];
        }
    }
    // A token without a normal in a file that has some keeps zeros here, and the normalising at
    // the end of Build makes it point up.
    if (!parts[2].empty()) {
        long n = Index(parts[2], data_.normals.size() / 3);
        if (n < 0) return Fail("normal index out of range");
        if (normal_)
            for (int k = 0; k < 3; ++k)
                normal_->floats[3 * v + k] = data_.normals[3 * n + k];
    }
    return true;
}

// Area-weighted smooth normals for a file that has none. The mirrored Z reverses the sense of
// the file's counter-clockwise faces, hence the cross product taken the other way round.
void ObjBuilder::GenerateNormals() {
    const std::vector<float>& p = position_->floats;
    std::vector<float>& n = normal_->floats;
    for (std::size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        const std::uint32_t a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
        float ab[3], ac[3];
        for (int k = 0; k < 3; ++k) {
            ab[k] = p[3 * b + k] - p[3 * a + k];
            ac[k] = p[3 * c + k] - p[3 * a + k];
        }
        // Left unnormalised on purpose: its length is twice the triangle's area, which gives the
        // weighting. For a (0,0,0), b (1,0,0), c (0,1,0) it is (0,0,-1).
        const float face[3] = {ac[1] * ab[2] - ac[2] * ab[1], ac[2] * ab[0] - ac[0] * ab[2],
                               ac[0] * ab[1] - ac[1] * ab[0]};
        // Corners share a normal only if they share a vertex, so one position used with two
        // different texture indices gets two separate normals.
        for (std::uint32_t corner : {a, b, c})
            for (int k = 0; k < 3; ++k)
                n[3 * corner + k] += face[k];
    }
    for (std::size_t v = 0; v < mesh_->vertexCount; ++v)
        NormalizeDirection(&n[3 * v]);
}

bool ObjBuilder::Build(MeshData& mesh) {
    // Each distinct token text is one vertex, numbered in order of first use.
    std::unordered_map<std::string_view, std::uint32_t, Fnv1a> vertexOfToken;
    // A repeated token keeps its first number because emplace does not overwrite. "f 1 2 3"
    // followed by "f 3 2 4" numbers the tokens 1, 2, 3, 4 as vertices 0, 1, 2, 3.
    for (const Tokens* face : data_.faces)
        for (std::size_t i = 1; i < face->size(); ++i)
            vertexOfToken.emplace((*face)[i], vertexOfToken.size());
    if (vertexOfToken.empty()) return Fail("no polygon data found");
    if (data_.positions.empty()) return Fail("no vertex position data found");

    mesh_ = &mesh;
    // Set before the attributes are added, as their arrays are sized from it.
    mesh.vertexCount = static_cast<std::uint32_t>(vertexOfToken.size());
    AddFloatAttribute(mesh, "position", 3);
    AddFloatAttribute(mesh, "normal", 3);
    if (!data_.uvs.empty()) AddFloatAttribute(mesh, "uv", 2);
    if (data_.hasUv1) AddFloatAttribute(mesh, "uv1", 2);
    // Looked up once all are added: adding moves them.
    position_ = FindAttribute(mesh, "position");
    normal_ = FindAttribute(mesh, "normal");
    uv_ = FindAttribute(mesh, "uv");
    uv1_ = FindAttribute(mesh, "uv1");

    for (const Tokens* face : data_.faces) {
        const std::uint32_t first = vertexOfToken[(*face)[1]];
        std::uint32_t previous = 0;
        for (std::size_t i = 1; i < face->size(); ++i) {
            const std::uint32_t vertex = vertexOfToken[(*face)[i]];
            // This loop meets the tokens in the same order as the numbering pass, so a number
            // equal to next_ marks a first use and a lower one a vertex already filled.
            if (vertex == next_ && !AddVertex((*face)[i])) return false;
            // Fans the face around its first corner: a quad with vertices 0, 1, 2, 3 yields (0, 1,
            // 2) at i = 3 and (0, 2, 3) at i = 4.
            if (i >= 3) mesh.indices.insert(mesh.indices.end(), {first, previous, vertex});
            previous = vertex;
        }
    }
    if (data_.normals.empty()) {
        GenerateNormals();
    } else {
        for (std::size_t v = 0; v < mesh.vertexCount; ++v)
            NormalizeDirection(&normal_->floats[3 * v]);
    }
    return true;
}

} // namespace

bool ReadObj(const std::string& fileName, std::string_view text, ModelData& out) {
    std::vector<Tokens> lines = SplitLines(text);
    if (lines.empty()) {
        ReportMessage("Failed to load object \"" + fileName + "\", file contains no data");
        return false;
    }
    ObjData data;
    for (const Tokens& line : lines) {
        const std::string_view key = line[0];
        if (key == "v") {
            // Mirrored Z: the file is right-handed, the engine left-handed.
            data.positions.insert(data.positions.end(), {Number(line, 1), Number(line, 2), -Number(line, 3)});
        } else if (key == "vn") {
            data.normals.insert(data.normals.end(), {Number(line, 1), Number(line, 2), -Number(line, 3)});
        } else if (key == "vt") {
            // V is flipped, so "vt 0.25 0.75" is stored as (0.25, 0.25).
            data.uvs.insert(data.uvs.end(), {Number(line, 1), 1.0f - Number(line, 2)});
            data.uvs1.insert(data.uvs1.end(), {Number(line, 3), 1.0f - Number(line, 4)});
            // Needs the key and four numbers; a third number alone does not create a second set.
            data.hasUv1 |= line.size() > 4;
        } else if (key == "f" && line.size() >= 4) {
            data.faces.push_back(&line);
        }
    }
    MeshData mesh;
    // Built in a local mesh, so a failure leaves out as it was.
    if (!ObjBuilder(fileName, data).Build(mesh)) return false;
    out.meshes.push_back(std::move(mesh));
    return true;
}

} // namespace orbix
