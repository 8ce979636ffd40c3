/*
 * Points the process's program folder at a temporary folder for the length of one test and bundles
 * the process-wide services with a widget registry of the test's own, ready to build a catalogue
 * from.
 */
#pragma once
#include "app/EngineLock.h"
#include "app/WidgetCatalogue.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SharedResources.h"
#include "core/TextMap.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/IND_TTF_FontManager.h"
#include "os/ProgramFolder.h"
#include "scene/SceneServices.h"
#include "support/TempFolder.h"
#include "support/GameStandIns.h"
#include "toolkit/GUIManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

// A program folder of the test's own with a registry of its own, for the
// catalogue and the loading work without an engine: every map file they read
// is empty or missing, so nothing is drawn.
class CatalogueFixture : public ::testing::Test {
protected:
    CatalogueFixture()
        : resources_(folder_.Path() + "resources/"),
          services_{*CIndieLib::Instance(), resources_, *TextMap::Instance(), *IND_TTF_FontManager::Instance()},
          widgets_(TimerManager::Instance()),
          windows_{services_, *GUIManager::Instance(), *SoundManager::Instance(), *VarDatabase::Instance(), widgets_}
    {
        // Static because the destructor puts back only the program folder: the log keeps this
        // folder after the test, so the folder has to outlive each fixture.
        static const TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        previousFolder_ = os::ProgramFolder();
        os::SetProgramFolder(folder_.Path());
    }
    ~CatalogueFixture() override { os::SetProgramFolder(previousFolder_); }

    WidgetCatalogue::Parts CatalogueParts()
    {
        return {windows_, searchBar_, engineLock_, players_, diaryPages_, game_, game_, nullptr, nullptr, {}};
    }

    void WriteEmptyMap(const std::string& path)
    {
        // Map paths may come with backslashes: a\b.xml is written as a/b.xml below the test's
        // folder.
        std::string file = path;
        std::replace(file.begin(), file.end(), '\\', '/');
        folder_.Write(file, "<map><nodes/></map>");
    }

    // Members are built in this order: resources_ reads folder_'s path, services_ takes
    // resources_, and windows_ takes services_ and widgets_, so each must stay below what it uses.
    TempFolder folder_;
    SharedResources resources_;
    SceneServices services_;
    WidgetManager widgets_;
    WindowServices windows_;
    EngineLock engineLock_;
    UserPlayersManager players_;
    DiaryPageMaps diaryPages_;
    NoGame game_;
    std::shared_ptr<WidgetBase> searchBar_ = std::make_shared<WidgetBase>();
    std::string previousFolder_;
};
