#include "app/DialogMessageBoxes.h"
#include "CatalogueFixture.h"
#include "ui/WidgetBaseOstrel.h"
#include "ui/WidgetDialogBox.h"

namespace {

class DialogMessageBoxesTest : public CatalogueFixture {};

// The exit question darkens the game behind it more than other windows do.
TEST_F(DialogMessageBoxesTest, AQuestionDarkensByItsOwnFactor)
{
    WriteEmptyMap(ostrel::WidgetDialogBox::GetMapPath());
    DialogMessageBoxes boxes(windows_);
    const std::shared_ptr<InterfaceMessageBox> question = boxes.MakeQuestion("WindowExitHeader", 0.75f, "Exit");
    auto box = std::dynamic_pointer_cast<ostrel::WidgetBaseOstrel>(widgets_.GetWidget("Exit"));
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->GetDimFactor(), 0.75);
    boxes.Remove(question);
}

}  // namespace
