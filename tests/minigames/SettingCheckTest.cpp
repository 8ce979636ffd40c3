#include "core/VarDatabase.h"
#include "minigames/MiniGameSettings.h"
#include "minigames/SettingCheck.h"

#include <gtest/gtest.h>

namespace {

// What the warning of a refused setting says is wrong: only the reason that
// holds, and a missing varVal called missing rather than an empty text.
TEST(SettingCheckTest, TheWarningGivesTheReasonThatHolds)
{
    const struct {
        const char* game;
        const char* key;
        const char* text;  // as the settings file gives it; null: no varVal
        const char* warning;
    } cases[] = {
        {"MGGoddessLake", "MGGoddessLakeRotateAngle", "45", ""},
        {"MGGoddessLake", "MGGoddessLakeRotateAngle", "0",
         "r: setting \"MGGoddessLakeRotateAngle\" = 0 is not a step that turns a beam (no multiple of 8 does); using 45"},
        {"MGKnots", "MGKnotsRadius", "10", "r: setting \"MGKnotsRadius\" = 10 is not at least 40 from 0; using 200"},
        {"MGKnots", "MGKnotsRadius", "500", "r: setting \"MGKnotsRadius\" = 500 is outside -383..383; using 200"},
        {"MGKnots", "MGKnotsCount", nullptr, "r: setting \"MGKnotsCount\" has no varVal; using 6"},
        {"MGKnots", "MGKnotsCount", "", "r: setting \"MGKnotsCount\" = \"\" is not a whole number; using 6"},
        {"MGKnots", "MGKnotsCount", "4O", "r: setting \"MGKnotsCount\" = \"4O\" is not a whole number; using 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : "(none)"));
        VarDatabase settings;
        settings.SetValFromText(c.key, c.text);
        const SettingTable& table = GameSettings(c.game);
        const CheckedSetting checked = CheckSetting(settings, "r", table, c.key);
        EXPECT_EQ(checked.warning, c.warning);
        EXPECT_EQ(checked.value, c.warning[0] ? table.Rule(c.key).fallback : settings.GetVal(c.key, 0));
    }
}

}  // namespace
