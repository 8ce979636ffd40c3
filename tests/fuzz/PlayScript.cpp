/*
 * Cuts arbitrary bytes into a play script at fixed offsets, so changing one byte alters one field
 * and never shifts the others.
 */
#include "PlayScript.h"

#include <climits>

namespace {

uint8_t ByteAt(const std::string& bytes, size_t index)
{
    return index < bytes.size() ? uint8_t(bytes[index]) : 0;
}

}  // namespace

int SettingValueOf(uint8_t byte)
{
    static const int edges[16] = {INT_MIN, -1000000, -65536, -361, -360, -1, 0, 1,
                                  2,       3,        359,    360,  361,  65536, 1000000, INT_MAX};
    // From 16 on the byte is read as signed: 127 stays 127 and 200 becomes -56.
    return byte < 16 ? edges[byte] : int(int8_t(byte));
}

PlayScript ReadPlayScript(const std::string& bytes)
{
    static const int frameMs[8] = {16, 16, 33, 100, 250, 500, 1000, 3000};
    PlayScript script;
    script.choice = ByteAt(bytes, 0);
    script.second = ByteAt(bytes, 1) % 60;
    size_t at = 2;
    for (int i = 0; i < PlayScript::kSettingCount; ++i, at += 2)
        script.settings.push_back({ByteAt(bytes, at), SettingValueOf(ByteAt(bytes, at + 1))});
    for (int i = 0; i < PlayScript::kStepCount; ++i, at += 3) {
        // For example 0x95 gives action 5 (LeftClick), frame length index 2 (33 ms) and 1 + 2 = 3
        // frames.
        const uint8_t what = ByteAt(bytes, at);
        script.steps.push_back({PlayScript::Action(what & 7), ByteAt(bytes, at + 1) * 4, ByteAt(bytes, at + 2) * 3,
                                frameMs[(what >> 3) & 7], 1 + (what >> 6)});
    }
    // substr throws when it starts past the end, so a short input leaves the map empty.
    if (bytes.size() > PlayScript::kHeaderSize)
        script.map = bytes.substr(PlayScript::kHeaderSize);
    return script;
}
