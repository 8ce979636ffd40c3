/*
 * Checks how task XML becomes records, named lists and counter groups. ReadTaskRecords turns
 * sibling elements into a list, ReadTaskLists files such lists by ID, and ReadCounterTaskGroups
 * adds a time window, a run count and a switch to each group. The readers take the first element
 * and walk on from there, so the tests parse a small document and hand over a child of its root.
 * Field rules and window arithmetic are tables of cases, and duplicates are also checked through
 * the log.
 */
#include "scene/TaskListReader.h"
#include "support/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// A root that is missing or has no child elements gives a null pointer, which the reader takes as
// an empty list. The document ends with this function, so the returned records must not point into
// it.
TaskList RecordsOf(const std::string& xml)
{
    TiXmlDocument document;
    const TiXmlElement* root = ParseRoot(document, xml);
    return ReadTaskRecords(root ? root->FirstChildElement() : nullptr);
}

// The texts are empty only in a record built directly. The reader fills a missing sourceID or
// destID with "any", as the cases below show.
TEST(TaskRecordTest, DefaultRecordIsACounterTaskWithEmptyTexts)
{
    const TaskRecord record;
    EXPECT_EQ(record.type, TaskRecord::kCounterTask);
    EXPECT_EQ(record.sourceID, "");
    EXPECT_EQ(record.destID, "");
    EXPECT_EQ(record.val, 0);
    EXPECT_EQ(record.val1, 0);
}

struct RecordCase {
    const char* name;
    const char* element;
    TaskRecord expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RecordCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const RecordCase& value, std::ostream* out)
{
    *out << value.name;
}

// The braces fill TaskRecord by position, so this order must follow its fields. Swapping two
// fields of the same type would still compile and put values in the wrong place. Type 1 is a quest
// task and 0 a counter task.
TaskRecord Make(int type, const char* counterID, const char* taskID, int val, int val1, const char* sourceID,
                const char* destID, const char* text)
{
    return TaskRecord{type, counterID, taskID, val, val1, sourceID, destID, text};
}

class TaskRecordReadTest : public ::testing::TestWithParam<RecordCase> {};

// Compares field by field, so a failure names the field that differs.
TEST_P(TaskRecordReadTest, ReadsFieldsByKind)
{
    const TaskList list = RecordsOf(std::string("<Tasks>") + GetParam().element + "</Tasks>");
    ASSERT_EQ(list.size(), 1u);
    const TaskRecord& got = list[0];
    const TaskRecord& want = GetParam().expected;
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.counterID, want.counterID);
    EXPECT_EQ(got.taskID, want.taskID);
    EXPECT_EQ(got.val, want.val);
    EXPECT_EQ(got.val1, want.val1);
    EXPECT_EQ(got.sourceID, want.sourceID);
    EXPECT_EQ(got.destID, want.destID);
    EXPECT_EQ(got.text, want.text);
}

// Only cTask gives a counter task, and any other element name gives a quest task. Each kind
// ignores the other's attributes: the cTask case keeps c1, add and 3, but its key, door and t are
// dropped for the defaults. Numbers are read up to the first character that does not fit, so "
// 42abc" is 42 and "x9" is 0, and values beyond int stop at its limits. The lowest int is written
// as a subtraction because 2147483648 itself does not fit an int. The names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRecordReadTest,
    ::testing::Values(
        RecordCase{"QuestTaskAllAttributes",
                   "<qTask taskID='MoveNode' sourceID='key' destID='door' text='xy' val='12' val1='-4'/>",
                   Make(1, "", "MoveNode", 12, -4, "key", "door", "xy")},
        RecordCase{"QuestTaskDefaults", "<qTask/>", Make(1, "", "", 0, 0, "any", "any", "")},
        RecordCase{"AnyOtherNameIsAQuestTask", "<cTasks taskID='x'/>", Make(1, "", "x", 0, 0, "any", "any", "")},
        RecordCase{"QuestTaskIgnoresCounterID", "<qTask counterID='c1' taskID='ShowSay'/>",
                   Make(1, "", "ShowSay", 0, 0, "any", "any", "")},
        RecordCase{"CounterTaskIgnoresQuestAttributes",
                   "<cTask counterID='c1' taskID='add' val='3' sourceID='key' destID='door' text='t'/>",
                   Make(0, "c1", "add", 3, 0, "any", "any", "")},
        RecordCase{"NumbersFollowAtoi", "<qTask val='  42abc' val1='x9'/>", Make(1, "", "", 42, 0, "any", "any", "")},
        RecordCase{"HugeNumbersClamp", "<qTask val='99999999999999' val1='-99999999999999'/>",
                   Make(1, "", "", 2147483647, -2147483647 - 1, "any", "any", "")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskListReaderTest, MixedKindsKeepDocumentOrderAndSkipComments)
{
    const TaskList list = RecordsOf(
        "<Tasks><qTask taskID='a'/><!-- note -->text<cTask taskID='b'/><qTask taskID='c'/></Tasks>");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].taskID, "a");
    EXPECT_EQ(list[0].type, TaskRecord::kQuestTask);
    EXPECT_EQ(list[1].taskID, "b");
    EXPECT_EQ(list[1].type, TaskRecord::kCounterTask);
    EXPECT_EQ(list[2].taskID, "c");
}

TEST(TaskListReaderTest, MissingElementGivesEmptyList)
{
    EXPECT_TRUE(ReadTaskRecords(nullptr).empty());
    EXPECT_TRUE(ReadTaskLists(nullptr).empty());
    EXPECT_TRUE(ReadCounterTaskGroups(nullptr).empty());
}

// The first list has no ID and nothing to inherit, so it is filed under the empty name. The fourth
// element takes over "a" from the list before it and so counts as a duplicate, like the explicit
// "a" after it: two warnings, and the first list stays. Other is passed over, or it would have
// added a third. A list without tasks still gets its entry.
TEST(TaskListReaderTest, ListTableKeepsFirstOfDuplicateNamesAndInheritsMissingIDs)
{
    TiXmlDocument document;
    const TiXmlElement* root = ParseRoot(document,
                                         "<Item><Tasks><qTask taskID='unnamed'/></Tasks>"
                                         "<Tasks ID='a'><qTask taskID='first'/></Tasks>"
                                         "<Other/>"
                                         "<Tasks><qTask taskID='inherits a'/></Tasks>"
                                         "<Tasks ID='a'><qTask taskID='second a'/></Tasks>"
                                         "<Tasks ID='b'/></Item>");
    LogWatch log;
    const TaskListTable table = ReadTaskLists(root->FirstChildElement("Tasks"));
    ASSERT_EQ(table.size(), 3u);
    ASSERT_EQ(table.at("").size(), 1u);
    EXPECT_EQ(table.at("").at(0).taskID, "unnamed");
    ASSERT_EQ(table.at("a").size(), 1u);
    EXPECT_EQ(table.at("a").at(0).taskID, "first");
    EXPECT_TRUE(table.at("b").empty());
    EXPECT_EQ(log.Count("!Warning: duplication QItem Task!!!            : a\n"), 2);
}

// The ID must reach the log as an argument and not as part of the format, where %s and %n would
// make the logger use arguments that were never passed.
TEST(TaskListReaderTest, LogsDataOnlyAsText)
{
    TiXmlDocument document;
    const TiXmlElement* root =
        ParseRoot(document, "<Item><Tasks ID='%s%n%x'/><Tasks ID='%s%n%x'/></Item>");
    LogWatch log;
    ReadTaskLists(root->FirstChildElement("Tasks"));
    EXPECT_EQ(log.Count("duplication QItem Task!!!            : %s%n%x\n"), 1);
}

struct GroupWindow {
    const char* name;
    int min;
    int max;
};

struct GroupCase {
    const char* name;
    const char* tasks;
    std::vector<GroupWindow> windows;
};

void PrintTo(const GroupCase& value, std::ostream* out)
{
    *out << value.name;
}

class CounterGroupWindowTest : public ::testing::TestWithParam<GroupCase> {};

// The size check rules out extra groups, and at() throws for a missing one, which GoogleTest
// reports as a failure.
TEST_P(CounterGroupWindowTest, ChainsWindows)
{
    TiXmlDocument document;
    const TiXmlElement* root = ParseRoot(document, std::string("<Counter>") + GetParam().tasks + "</Counter>");
    const CounterTaskGroups groups = ReadCounterTaskGroups(root->FirstChildElement("Tasks"));
    ASSERT_EQ(groups.size(), GetParam().windows.size());
    for (const GroupWindow& window : GetParam().windows) {
        SCOPED_TRACE(window.name);
        const CounterTaskGroup& group = groups.at(window.name);
        EXPECT_EQ(group.name, window.name);
        EXPECT_EQ(group.min, window.min);
        EXPECT_EQ(group.max, window.max);
    }
}

// A start is the group's min, or else the previous start when dt is given, plus dt. The end is the
// start plus t, and t holds until another group sets it. So w1 at 10 with t 5 ends at 15, and w2
// with dt 20 runs from 30 to 35. With neither min nor dt the start is 0. An explicit max replaces
// the end for its own group only. The groups task and taskDoneMax keep their plain min, end at 0
// and leave the chain alone, so w2 after them still counts from 10. Sums wrap: 2147483647 plus 1
// is the lowest int, and adding t gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterGroupWindowTest,
    ::testing::Values(
        GroupCase{"DurationHoldsAndStartsFollowDelta",
                  "<Tasks ID='w1' min='10' t='5'/><Tasks ID='w2' dt='20'/><Tasks ID='w3' dt='20'/>",
                  {{"w1", 10, 15}, {"w2", 30, 35}, {"w3", 50, 55}}},
        GroupCase{"MinRaisedByDelta", "<Tasks ID='w' min='5' dt='3'/>", {{"w", 8, 8}}},
        GroupCase{"ReservedGroupsNeitherMoveStartNorDuration",
                  "<Tasks ID='w1' min='10' t='5'/><Tasks ID='task' min='100' dt='7' t='50'/>"
                  "<Tasks ID='taskDoneMax'/><Tasks ID='w2' dt='1'/>",
                  {{"w1", 10, 15}, {"task", 100, 0}, {"taskDoneMax", 0, 0}, {"w2", 11, 16}}},
        GroupCase{"ExplicitMaxKeepsDuration", "<Tasks ID='w1' min='1' t='4'/><Tasks ID='w2' dt='2' max='99'/>"
                                              "<Tasks ID='w3' dt='2'/>",
                  {{"w1", 1, 5}, {"w2", 3, 99}, {"w3", 5, 9}}},
        GroupCase{"NoStartAndNoDeltaStartsAtZero", "<Tasks ID='w1' min='40' t='2'/><Tasks ID='w2'/>",
                  {{"w1", 40, 42}, {"w2", 0, 2}}},
        GroupCase{"HugeValuesWrapInsteadOfOverflowing", "<Tasks ID='w' min='2147483647' dt='1' t='2147483647'/>",
                  {{"w", -2147483647 - 1, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A group without attributes runs once and is switched on, and remaining starts out equal to
// count. Zero is a valid count and is not taken for a missing one.
TEST(CounterTaskGroupTest, CountOnTasksAndDuplicates)
{
    TiXmlDocument document;
    const TiXmlElement* root = ParseRoot(document,
                                         "<Counter><Tasks ID='task'><cTask taskID='updateTime'/>"
                                         "<qTask taskID='MoveNode'/></Tasks>"
                                         "<Tasks ID='a' count='0' on='0'/><Tasks ID='b' count='3'/>"
                                         "<Tasks ID='a' min='7'/></Counter>");
    LogWatch log;
    const CounterTaskGroups groups = ReadCounterTaskGroups(root->FirstChildElement("Tasks"));
    ASSERT_EQ(groups.size(), 3u);
    const CounterTaskGroup& task = groups.at("task");
    EXPECT_EQ(task.remaining, 1);
    EXPECT_EQ(task.count, 1);
    EXPECT_TRUE(task.on);
    ASSERT_EQ(task.tasks.size(), 2u);
    EXPECT_EQ(task.tasks[1].taskID, "MoveNode");
    EXPECT_EQ(groups.at("a").count, 0);
    EXPECT_EQ(groups.at("a").remaining, 0);
    EXPECT_FALSE(groups.at("a").on);
    // The second "a" is dropped whole: its min of 7 does not leak into the first.
    EXPECT_EQ(groups.at("a").min, 0);
    EXPECT_EQ(groups.at("b").remaining, 3);
    EXPECT_EQ(log.Count("!Warning: duplication Counter Task!!!            : a\n"), 1);
}

}  // namespace
