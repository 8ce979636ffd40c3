/*
 * Integers and texts sit in separate maps, so one name can hold both and neither getter sees the
 * other's value. A third map marks integers read from something other than a whole number. Every
 * change to an integer sets or drops its mark as well, so the mark always describes the number
 * GetVal returns.
 */
#include "core/VarDatabase.h"

#include "core/TextUtils.h"

VarDatabase* VarDatabase::Instance()
{
    static VarDatabase store;
    return &store;
}

int VarDatabase::GetVal(const std::string& name, int fallback) const
{
    auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

std::string VarDatabase::GetText(const std::string& name, const std::string& fallback) const
{
    auto found = texts_.find(name);
    return found == texts_.end() ? fallback : found->second;
}

void VarDatabase::SetVal(const std::string& name, int value)
{
    values_[name] = value;
    nonNumbers_.erase(name);
}

void VarDatabase::SetValFromText(const std::string& name, const char* text)
{
    // SetVal erases any mark, so it has to run before the mark is set: "4O" stores 4 and keeps
    // "4O".
    SetVal(name, text ? CTextToInt(text) : 0);
    if (!text)
        nonNumbers_[name] = std::nullopt;
    else if (!IsWholeNumber(text))
        nonNumbers_[name] = std::string(text);
}

const std::optional<std::string>* VarDatabase::NonNumberText(const std::string& name) const
{
    auto found = nonNumbers_.find(name);
    // The pointer leads into the map and dangles once the entry is erased.
    return found == nonNumbers_.end() ? nullptr : &found->second;
}

void VarDatabase::SetText(const std::string& name, const std::string& value)
{
    texts_[name] = value;
}

void VarDatabase::CopyVar(const std::string& source, const std::string& target)
{
    auto value = values_.find(source);
    if (value != values_.end()) {
        values_[target] = value->second;
        auto nonNumber = nonNumbers_.find(source);
        if (nonNumber != nonNumbers_.end())
            nonNumbers_[target] = nonNumber->second;
        else
            nonNumbers_.erase(target);
    }
    auto text = texts_.find(source);
    if (text != texts_.end())
        texts_[target] = text->second;
}

void VarDatabase::Clear()
{
    texts_.clear();
    values_.clear();
    nonNumbers_.clear();
}
