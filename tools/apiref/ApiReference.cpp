// Writes the engine's command reference (Markdown, one section per public header) from the
// headers themselves, so the reference cannot drift from them.
//   orbix_reference OUTPUT.md HEADER...
// A header's opening comment becomes its section's introduction; each declaration is listed
// with the comment lines above it (a comment above a group of declarations serves each of
// them, up to a blank line) and the comment at the end of its line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::string CommentText(const std::string& line) {
    return Trim(line.substr(line.find("//") + 2));
}

// A header's opening comment as Markdown: prose lines joined into paragraphs, lines indented
// past "// " kept as a code block.
std::string Introduction(const std::vector<std::string>& lines) {
    std::string text;
    bool inCode = false;
    for (const std::string& line : lines) {
        const std::string raw = line.substr(line.find("//") + 2);
        const std::string words = Trim(raw);
        if (words.empty()) continue;
        const bool code = StartsWith(raw, "  ");
        if (code)
            text += (inCode ? "\n    " : "\n\n    ") + words;
        else
            text += (text.empty() ? "" : inCode ? "\n\n" : " ") + words;
        inCode = code;
    }
    return text;
}

// Declarations worth listing: functions and the constants and types a program uses.
bool IsListed(const std::string& statement) {
    if (StartsWith(statement, "namespace") || StartsWith(statement, "#") || StartsWith(statement, "}"))
        return false;
    if (StartsWith(statement, "public:") || StartsWith(statement, "private:")) return false;
    return true;
}

struct Entry {
    std::string declaration, comment;
};

struct Section {
    std::string title, introduction;
    std::vector<Entry> entries;
};

Section ReadHeader(const std::filesystem::path& path) {
    Section section{path.filename().string(), "", {}};
    std::vector<std::string> openingComment;
    std::ifstream in(path);
    // A comment above consecutive declarations describes each of them, up to a blank line.
    std::string line, comment, statement;
    bool commentUsed = false;
    bool opening = true;
    int braceDepth = 0;
    while (std::getline(in, line)) {
        const std::string text = Trim(line);
        if (StartsWith(text, "//")) {
            if (opening)
                openingComment.push_back(text);
            else if (braceDepth == 0) {
                if (commentUsed) comment.clear();
                commentUsed = false;
                comment += (comment.empty() ? "" : " ") + CommentText(text);
            }
            continue;
        }
        if (StartsWith(text, "#pragma")) continue;
        if (!StartsWith(text, "#include") && !text.empty()) opening = false;
        if (text.empty() || StartsWith(text, "#") || StartsWith(text, "namespace") ||
            (braceDepth == 0 && StartsWith(text, "}"))) {
            if (text.empty() && statement.empty()) comment.clear();
            continue;
        }
        // Bodies of types and inline functions are summed up by their first line.
        if (braceDepth > 0) {
            braceDepth += static_cast<int>(std::count(text.begin(), text.end(), '{') -
                                           std::count(text.begin(), text.end(), '}'));
            continue;
        }
        std::string code = text, trailing;
        if (const auto at = code.find("//"); at != std::string::npos) {
            trailing = CommentText(code);
            code = Trim(code.substr(0, at));
        }
        statement += (statement.empty() ? "" : " ") + code;
        braceDepth = static_cast<int>(std::count(code.begin(), code.end(), '{') -
                                      std::count(code.begin(), code.end(), '}'));
        if (braceDepth > 0 || code.back() == ';' || code.back() == '}') {
            if (braceDepth > 0) statement = Trim(statement.substr(0, statement.find('{')));
            if (IsListed(statement)) {
                std::string note = comment;
                if (!trailing.empty()) note += (note.empty() ? "" : " ") + trailing;
                section.entries.push_back({statement, note});
            }
            statement.clear();
            commentUsed = true;
        }
    }
    section.introduction = Introduction(openingComment);
    return section;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: orbix_reference OUTPUT.md HEADER...\n";
        return 2;
    }
    std::vector<std::filesystem::path> headers(argv + 2, argv + argc);
    std::sort(headers.begin(), headers.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    std::ofstream out(argv[1]);
    out << "# Orbix command reference\n\n"
        << "Generated from the public headers (engine/include/orbix) by tools/apiref; `make docs` "
           "writes it again. Every program includes `<orbix/Orbix.h>`, which gathers them all. "
           "A command given an ID that does not exist reports an error and returns 0 (or empty text).\n\n";
    for (const auto& header : headers) {
        const Section section = ReadHeader(header);
        if (section.entries.empty()) continue;
        out << "## " << section.title << "\n\n" << section.introduction << "\n\n";
        for (const Entry& entry : section.entries) {
            out << "- `" << entry.declaration << "`";
            if (!entry.comment.empty()) out << " — " << entry.comment;
            out << "\n";
        }
        out << "\n";
    }
    if (!out) {
        std::cerr << "orbix_reference: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
