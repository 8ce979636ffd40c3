#pragma once
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The engine wrapper started on SDL's dummy driver in a 1024 x 768 window (the
// desktop is said to be larger, so the window is not full screen), and ended
// with the object. The log goes to a folder of this process.
class DummyEngine {
public:
    DummyEngine()
    {
        static TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        previousFolder_ = os::ProgramFolder();
        os::SetProgramFolder(programFolder_.Path());
        CIndieLib::SetDesktopQuery(&LargeDesktop);
        engine = CIndieLib::Instance();
        EXPECT_TRUE(engine->Init(false, false, programFolder_.Path()));
    }
    ~DummyEngine()
    {
        engine->End();
        CIndieLib::SetDesktopQuery(nullptr);
        os::SetProgramFolder(previousFolder_);
    }
    DummyEngine(const DummyEngine&) = delete;
    DummyEngine& operator=(const DummyEngine&) = delete;

    CIndieLib* engine;

private:
    static bool LargeDesktop(int& width, int& height)
    {
        width = 1920;
        height = 1080;
        return true;
    }

    TempFolder programFolder_;
    std::string previousFolder_;
};

// The text the process's log gained since the mark was made.
class LogMark {
public:
    LogMark() : start_(std::filesystem::file_size(DebugLog::Instance()->Path())) {}

    std::string Text() const
    {
        std::ifstream in(DebugLog::Instance()->Path(), std::ios::binary);
        in.seekg(std::streamoff(start_));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    uintmax_t start_;
};
