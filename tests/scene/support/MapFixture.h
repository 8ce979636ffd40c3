#pragma once
#include "SceneEngine.h"
#include "SceneTestSupport.h"

#include "scene/LMap.h"

#include <gtest/gtest.h>
#include <string>

// A scene engine over the test folder with small pictures, an animation and
// a particle definition below "resources/t/":
//   a.png  40 x 20 opaque (a_over.png, a_mini.png beside it)
//   b.png  12 x 12 opaque, no neighbours
//   anim.xml  two sequences of b.png
//   spark.xml  one emitter of b.png
class MapFixture : public ::testing::Test {
protected:
    MapFixture() : engine_(TestFolder()) {}

    static void SetUpTestSuite()
    {
        WriteTestPicture("resources/t/a.png", 40, 20);
        WriteTestPicture("resources/t/a_over.png", 40, 20);
        WriteTestPicture("resources/t/a_mini.png", 10, 5);
        WriteTestPicture("resources/t/b.png", 12, 12);
        WriteTestFile("resources/t/anim.xml",
                      "<animation><frame name=\"f\" file=\"b.png\"/>"
                      "<sequence name=\"one\"><step frame=\"f\" time=\"100\"/></sequence>"
                      "<sequence name=\"two\"><step frame=\"f\" time=\"50\"/></sequence></animation>");
        WriteTestFile("resources/t/spark.xml",
                      "<particles><emitter texture=\"b.png\" rate=\"20\" life=\"500\"/></particles>");
    }

    // Writes a map file whose `nodes` hold the given elements.
    static std::string WriteMap(const std::string& name, const std::string& nodes,
                                const std::string& mapAttributes = std::string())
    {
        const std::string path = "resources/maps/" + name;
        WriteTestFile(path, "<map " + mapAttributes + "><nodes>" + nodes + "</nodes></map>");
        return path;
    }

    SceneEngine engine_;
};
