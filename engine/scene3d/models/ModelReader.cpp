/*
 * Picks a reader from the file name's extension, runs it and rescales the result to the requested
 * height. Text formats are loaded whole by ReadText and parsed from memory, while the importer
 * opens the file itself. Whichever reader ran, ReadModel does the clean-up after a failure and the
 * height scaling, so the readers need do neither.
 */
#include "scene3d/models/ModelReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "core/ErrorReport.h"
#include "platform/linux/files/FilePaths.h"
#include "scene3d/models/AssimpReader.h"
#include "scene3d/models/MeshAttributes.h"
#include "scene3d/models/ObjReader.h"
#include "scene3d/models/ZmoReader.h"

namespace orbix {
namespace {

enum class Reader { Zmo, Obj, Importer };

// Looks at what follows the last dot, ignoring case: "Ship.OBJ" goes to Reader::Obj, and a name
// without a dot goes to the importer.
Reader ReaderFor(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return Reader::Importer;
    std::string extension = fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (extension == "obj") return Reader::Obj;
    if (extension == "zmo") return Reader::Zmo;
    return Reader::Importer;
}

// The text readers take the whole file; a missing file is their own message.
bool ReadText(const std::string& fileName, Reader reader, ModelData& out) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        std::string message = "Failed to load object \"" + fileName + "\", file not found";
        if (reader == Reader::Obj) {
            ReportMessage(message);
        } else {
            ReportError(message);
        }
        return false;
    }
    // A view into bytes, valid only until this function returns; nothing put in out may refer to
    // it.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return reader == Reader::Obj ? ReadObj(fileName, text, out) : ReadZmo(fileName, text, out);
}

} // namespace

bool ReadModel(const std::string& fileName, float height, bool withChildren, ModelData& out,
               unsigned objectId) {
    out = ModelData();
    Reader reader = ReaderFor(fileName);
    bool read = reader == Reader::Importer ? ReadWithImporter(fileName, withChildren, objectId, out)
                                           : ReadText(fileName, reader, out);
    if (!read) {
        // A reader can fail after it has already added meshes, so the partial result is thrown
        // away.
        out = ModelData();
        return false;
    }
    ApplyHeight(out, height);
    return true;
}

} // namespace orbix
