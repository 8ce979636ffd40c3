/*
 * Handles the developer keys and composes the overlay text, both governed by overlayOn_. While the
 * overlay is off, HandleKeys looks only at Ctrl+F12. Zoom changes go straight into the caller's
 * array, and saving and loading ask the chooser for a path first. The services are copied, but
 * what they point to is not owned here; input, render, quest and chooser are used without a check,
 * so they must be set.
 */
#include "scene/DeveloperMode.h"

#include "core/DebugLog.h"
#include "core/WidgetManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "scene/QUItemManager.h"
#include "scene/QuestHooks.h"

#include <algorithm>

namespace {

bool CtrlPress(const IND_Input& input, int key)
{
    return input.OnKeyPressWith(key, {IND_LCTRL, IND_RCTRL});
}

}  // namespace

DeveloperMode::DeveloperMode(const DeveloperServices& services, bool allowed) : services_(services), allowed_(allowed)
{
}

void DeveloperMode::HandleKeys(float frameSeconds, Zooms& zooms)
{
    if (!allowed_)
        return;
    const IND_Input& input = *services_.input;
    if (CtrlPress(input, IND_F12))
        overlayOn_ = !overlayOn_;
    if (!overlayOn_)
        return;

    const float step = kZoomSpeed * frameSeconds;
    if (input.IsKeyPressed(IND_KEYUP)) {
        for (float& zoom : zooms)
            zoom += step;
    }
    // Each zoom is clamped by itself: with a step of 0.02, zooms of 0.06 and 0.5 become 0.05 and
    // 0.48. Once the first is at the minimum, Down no longer changes the others.
    if (input.IsKeyPressed(IND_KEYDOWN) && zooms[0] > kMinZoom) {
        for (float& zoom : zooms)
            zoom = std::max(zoom - step, kMinZoom);
    }
    if (CtrlPress(input, IND_U))
        UnlockDiaryPages();
    if (CtrlPress(input, IND_S))
        SaveState();
    if (CtrlPress(input, IND_O))
        LoadState();
}

std::string DeveloperMode::OverlayText(const std::string& label) const
{
    if (!overlayOn_)
        return std::string();
    const IND_Render& render = *services_.render;
    std::string text = label;
    text += "\nFps: " + std::to_string(render.GetFpsInt());
    text += "\nRendered: " + std::to_string(render.GetNumRenderedObjectsInt());
    text += "\nDiscarded: " + std::to_string(render.GetNumDiscardedObjectsInt());
    text += "\nQUitems: " + std::to_string(services_.quest->GetInventory().Items().size());
    if (services_.watches) {
        // The watches are refreshed here, so they cost nothing while the overlay is off.
        for (const std::shared_ptr<BaseDebugObject>& watch : *services_.watches)
            text += "\n" + watch->Update();
    }
    return text;
}

std::string DeveloperMode::WithXmlEnding(const std::string& path)
{
    // "state" becomes "state.xml", while "state.xml.bak" stays as it is.
    return path.find(".xml") == std::string::npos ? path + ".xml" : path;
}

void DeveloperMode::UnlockDiaryPages()
{
    if (!services_.player || !services_.diary || !services_.player->HasCurrentPlayer())
        return;
    for (const auto& page : *services_.diary)
        services_.player->AddDiaryPage(page.first);
}

void DeveloperMode::SaveState()
{
    const std::string path = services_.chooser("Choose a location to save the file", false);
    if (!path.empty())
        services_.quest->SaveActiveState(WithXmlEnding(path));
}

void DeveloperMode::LoadState()
{
    const std::string path = services_.chooser("Choose a location to load the file", true);
    // Leaving before HideAll keeps the open windows in place when the choice is cancelled.
    if (path.empty())
        return;
    // Before the load: the loaded room's own lists may open windows of
    // their own, and the load shows the search bar again.
    if (services_.widgets)
        services_.widgets->HideAll();
    services_.quest->LoadActiveState(path, true, std::string(), "currentPlayer");
}

MapFileChooser MakeDeveloperFileChooser(const std::string& userFolder)
{
    // The folder is captured by value because the chooser outlives this call. It must end with a
    // separator, as the file name is appended directly. Without zenity, saving and loading share
    // this one file.
    return [userFolder](const std::string& title, bool open) {
        if (IsZenityInstalled())
            return ChooseFileWithZenity(title, open);
        const std::string path = userFolder + "devstate.xml";
        DebugLog::Instance()->Printf("Developer mode: no file dialog (zenity) is installed, using %s", path.c_str());
        return path;
    };
}
