#pragma once
#include "engine/InputEvent.h"

#include <map>
#include <string>
#include <vector>

class IND_Input;

// Input written down per frame for a test: At(n) selects frame n, the calls
// after it add that frame's events, and Feed hands one frame's events to the
// input before its Update.
class InputScript {
public:
    InputScript& At(int frame);
    InputScript& KeyDown(int key);
    InputScript& KeyUp(int key);
    InputScript& ButtonDown(int button);
    InputScript& ButtonUp(int button);
    InputScript& MouseMove(int x, int y);
    InputScript& Activate(int state);
    InputScript& Close();
    // The characters typed in that frame, one event each.
    InputScript& Type(const std::wstring& text);

    void Feed(IND_Input& input, int frame) const;

private:
    InputScript& Add(const InputEvent& event);

    int frame_ = 0;
    std::map<int, std::vector<InputEvent>> frames_;
};
