/*
 * Builds a map from frame number to events through chained calls, then replays one frame's list
 * into an input object. The frame selected last stays selected, and events added before any
 * selection land on frame 0. Replaying leaves the script unchanged.
 */
#include "engine/InputScript.h"

#include "engine/IND_Input.h"

InputScript& InputScript::At(int frame)
{
    frame_ = frame;
    return *this;
}

InputScript& InputScript::Add(const InputEvent& event)
{
    // Indexing creates the frame's list on first use; returning to a frame later appends to it.
    frames_[frame_].push_back(event);
    return *this;
}

InputScript& InputScript::KeyDown(int key)
{
    return Add({InputEvent::Type::KeyDown, key});
}

InputScript& InputScript::KeyUp(int key)
{
    return Add({InputEvent::Type::KeyUp, key});
}

InputScript& InputScript::ButtonDown(int button)
{
    return Add({InputEvent::Type::ButtonDown, button});
}

InputScript& InputScript::ButtonUp(int button)
{
    return Add({InputEvent::Type::ButtonUp, button});
}

InputScript& InputScript::MouseMove(int x, int y)
{
    return Add({InputEvent::Type::MouseMove, 0, x, y});
}

InputScript& InputScript::Activate(int state)
{
    return Add({InputEvent::Type::Activate, state});
}

InputScript& InputScript::Close()
{
    return Add({InputEvent::Type::Close});
}

InputScript& InputScript::Type(const std::wstring& text)
{
    for (wchar_t character : text)
        Add({InputEvent::Type::Typed, int(character)});
    return *this;
}

void InputScript::Feed(IND_Input& input, int frame) const
{
    // Indexing would insert an empty list, which a const method cannot do.
    auto found = frames_.find(frame);
    if (found == frames_.end())
        return;
    for (const InputEvent& event : found->second)
        input.Inject(event);
}
