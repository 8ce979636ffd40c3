#include "core/VarDatabase.h"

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
}

void VarDatabase::SetText(const std::string& name, const std::string& value)
{
    texts_[name] = value;
}

void VarDatabase::CopyVar(const std::string& source, const std::string& target)
{
    auto value = values_.find(source);
    if (value != values_.end())
        values_[target] = value->second;
    auto text = texts_.find(source);
    if (text != texts_.end())
        texts_[target] = text->second;
}

void VarDatabase::Clear()
{
    texts_.clear();
    values_.clear();
}
