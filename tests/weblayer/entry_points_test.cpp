// The web layer's list of entry points against the recorder's, the one list
// of what the programs call: an entry point a program starts to use must be
// taken up by a part of the layer or left to WebGL by name, and the layer
// lists nothing that no program uses. (The check of the programs' objects
// themselves is weblayer.objects, the script the web build runs.)
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "gl_entry_points.h"

namespace {

constexpr char WEBGL[] = "webgl";  // the part named for what the layer leaves to WebGL

#define NAME_OF_PLAIN(name, parameters, arguments) #name,
#define NAME_OF_SPECIAL(result, name, parameters) #name,
const std::set<std::string> RECORDED = {VIEWER_GL_ENTRY_POINTS(NAME_OF_PLAIN, NAME_OF_SPECIAL)};

// The layer's list: each entry point with the part that carries it out.
std::map<std::string, std::string> layerList()
{
    std::ifstream file(WEB_LAYER_ENTRY_POINTS);
    EXPECT_TRUE(file) << "cannot read " << WEB_LAYER_ENTRY_POINTS;
    std::map<std::string, std::string> parts;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string name, part;
        if (line.rfind("gl", 0) == 0 && fields >> name >> part)
            parts[name] = part;
    }
    return parts;
}

TEST(EntryPoints, EveryOneTheProgramsCallIsTakenUpOrLeftToWebGL)
{
    const auto parts = layerList();
    for (const std::string& name : RECORDED)
        EXPECT_TRUE(parts.count(name)) << name << " is called by the programs (tests/glrecorder/gl_entry_points.h) "
                                        << "but " << WEB_LAYER_ENTRY_POINTS
                                        << " neither names a part of the web layer for it nor leaves it to WebGL";
}

TEST(EntryPoints, TheLayerListsOnlyWhatTheProgramsCall)
{
    for (const auto& [name, part] : layerList())
        EXPECT_TRUE(RECORDED.count(name)) << name << " (" << part << ") is on the web layer's list, but no program "
                                          << "calls it";
}

TEST(EntryPoints, EachIsLeftToWebGLOrNamesAPartOfTheLayer)
{
    for (const auto& [name, part] : layerList())
        EXPECT_TRUE(part == WEBGL || std::ifstream(std::string(WEB_LAYER_DIR) + "/" + part).good())
            << name << ": no part " << part << " in " << WEB_LAYER_DIR;
}

}  // namespace
