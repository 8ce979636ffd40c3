#pragma once
#include "WindowFixture.h"

#include "core/UserPlayersManager.h"
#include "ui/WidgetDialogBox.h"

#include <memory>
#include <string>

// The players, help, credits, notepad and tutorial windows on the windows'
// headless world, with a message box map of their own (OK, Yes, No, a
// message and a name field) and a profile store without players.
class ScreensFixture : public WindowFixture {
protected:
    static constexpr const char* kBoxMap = "resources/maps/GUI/ScreensBox.xml";

    ScreensFixture()
    {
        VarDatabase::Instance()->Clear();
        // A first player takes the default options: keep the window as it is.
        VarDatabase::Instance()->SetVal("OptionsFulllScreen", 0);
        ostrel::WidgetDialogBox::SetMapPath(kBoxMap);
        WriteTestFile(kBoxMap,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("ButtonOk", "button", 100, 170) + Node("ButtonYes", "button", 100, 170) +
                                Node("ButtonNo", "button", 300, 170) + Node("TextMessage", "message", 200, 80) +
                                Node("LoginField", "field", 200, 130)));
        players_ = std::make_unique<UserPlayersManager>();
    }
    ~ScreensFixture() override
    {
        // Windows may reach the profiles while they close: they go first.
        WidgetManagerGone();
        ostrel::WidgetDialogBox::SetMapPath(ostrel::WidgetDialogBox::kDefaultMapPath);
        VarDatabase::Instance()->Clear();
    }

    // Lets the window's fade in or out run to its end.
    void Settle() { Frames(70); }

    static std::string TextNode(const std::string& name, const std::string& text, int x, int y, int layer = 0)
    {
        return "<textnode item_id=\"" + name + "\" font=\"WindowTextFont\" text=\"" + text +
            "\" width=\"120\" height=\"30\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
            "\" z=\"0\" layer=\"" + std::to_string(layer) + "\"/>";
    }

    std::unique_ptr<UserPlayersManager> players_;
};
