// The one list of entry points (standins/gl_entry_points.h) against the web
// layer: each entry point names a part of the layer that carries it out, and
// that part defines it, or it is left to WebGL by name. (The check of the
// programs' objects against the list is weblayer.objects, the script the web
// build runs.)
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gl_entry_points.h"

namespace {

constexpr char WEBGL[] = "webgl";  // the part named for what the layer leaves to WebGL

#define PART_OF_PLAIN(part, name, parameters, arguments) {#name, #part},
#define PART_OF_SPECIAL(part, result, name, parameters) {#name, #part},
const std::vector<std::pair<std::string, std::string>> PARTS = {
    VIEWER_GL_ENTRY_POINTS(PART_OF_PLAIN, PART_OF_SPECIAL)};

// The source of one part of the layer, or "" if there is none.
std::string partSource(const std::string& part)
{
    std::ifstream file(std::string(WEB_LAYER_DIR) + "/" + part + ".cpp");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(EntryPoints, EachIsLeftToWebGLOrDefinedByItsPartOfTheLayer)
{
    ASSERT_FALSE(PARTS.empty());
    for (const auto& [name, part] : PARTS) {
        if (part == WEBGL)
            continue;
        const std::string source = partSource(part);
        ASSERT_FALSE(source.empty()) << name << ": no part " << part << ".cpp in " << WEB_LAYER_DIR;
        // A definition: the name, its parameters and a body, not a call.
        const std::regex definition("\\b" + name + "\\([^;{]*\\)\\s*\\{");
        EXPECT_TRUE(std::regex_search(source, definition)) << name << " is not defined in " << part << ".cpp";
    }
}

}  // namespace
