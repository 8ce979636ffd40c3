#pragma once
#include <memory>
#include <string>
#include <vector>

class CounterTable;
class VarDatabase;

// A developer watch: one line of the developer overlay that follows a
// settings variable or a quest counter while the game runs.
class BaseDebugObject {
public:
    explicit BaseDebugObject(const std::string& name) : name_(name) {}
    virtual ~BaseDebugObject() = default;

    // Recomputes the line and returns it.
    virtual const std::string& Update() = 0;

    const std::string& GetLine() const { return line_; }
    const std::string& GetName() const { return name_; }

protected:
    // Shown until the first update.
    std::string line_ = "Not found!";
    std::string name_;
};

// Watches a settings variable, its number and its text.
class VarDebugObject : public BaseDebugObject {
public:
    VarDebugObject(const std::string& name, const VarDatabase& vars) : BaseDebugObject(name), vars_(vars) {}
    const std::string& Update() override;

private:
    const VarDatabase& vars_;
};

// Watches a quest counter by name. Scripts delete and replace counters at
// any time, so the counter is looked up anew on every update rather than
// held.
class CounterDebugObject : public BaseDebugObject {
public:
    CounterDebugObject(const std::string& name, const CounterTable& counters)
        : BaseDebugObject(name), counters_(counters)
    {
    }
    const std::string& Update() override;

private:
    const CounterTable& counters_;
};

using DebugWatchList = std::vector<std::shared_ptr<BaseDebugObject>>;

// The watches the settings file asks for: a variable watch for every `var`
// entry whose varID is "TraceVar" and a counter watch for every "TraceCounter",
// each of the name in its varText, in file order. A file that cannot be read
// gives none (the settings loader has warned already).
DebugWatchList LoadDebugWatches(const std::string& settingsFile, const VarDatabase& vars,
                                const CounterTable& counters);
