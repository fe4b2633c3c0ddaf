/*
 * Drives the paged option list through its manager and reads the outcome from the pooled rows. The
 * fixture builds the manager from its template under the UI root; the tests feed it button lists
 * or single rows and check which rows are enabled. Turning the page or starting a new option set
 * frees rows for reuse instead of destroying them, so several tests check that a reused row keeps
 * nothing of its former use.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/MultipleSelection.h"
#include "ui/UiTemplates.h"

namespace {

class MultipleSelectionTest : public UiTest {
 protected:
  MultipleSelectionTest() {
    uitemplates::Register(world);
    m = world.templates()
            .Instantiate(uitemplates::kMultipleSelection, root->transform())
            ->GetComponent<MultipleSelectionManager>();
  }
  std::vector<SelectButtonConfiguration> Buttons(int n) {
    std::vector<SelectButtonConfiguration> out;
    // The index is captured by value, so a button still reports its own number after the loop has
    // ended.
    for (int i = 0; i < n; ++i)
      out.emplace_back(std::to_string(i), [this, i] { events.push_back(std::to_string(i)); });
    return out;
  }
  // Free rows stay in the pool's list, so the enabled state decides what counts as shown; the
  // order is that of the pool.
  std::vector<std::string> ShownButtons() const {
    std::vector<std::string> out;
    for (auto& b : m->buttonList)
      if (b->Enable()) out.push_back(b->tittleText->text());
    return out;
  }
  MultipleSelectionManager* m = nullptr;
  std::vector<std::string> events;
};

// A page holds four rows: ten buttons make 0-3, 4-7 and 8-9, and the third ChangeData comes round
// to 0-3. Three buttons fit on one page, which leaves the change button not interactable.
TEST_F(MultipleSelectionTest, PagesStartAtTheFirstAndWrap) {
  m->ConfigureData(Buttons(3));
  EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_FALSE(m->_ui->changeButton->interactable());
  m->ConfigureData(Buttons(10));
  EXPECT_TRUE(m->_ui->changeButton->interactable());
  std::vector<std::vector<std::string>> pages;
  pages.push_back(ShownButtons());
  for (int i = 0; i < 3; ++i) {
    m->ChangeData();
    pages.push_back(ShownButtons());
  }
  EXPECT_EQ(pages,
            (std::vector<std::vector<std::string>>{
                {"0", "1", "2", "3"}, {"4", "5", "6", "7"}, {"8", "9"}, {"0", "1", "2", "3"}}));
  m->CreateToggle(SelectToggleConfig("sound", nullptr), true);
  m->ChangeData();
  EXPECT_FALSE(m->toggleConfigList[0]->Enable());  // paging frees every kind
}

TEST_F(MultipleSelectionTest, NewButtonRowsKeepThePageWhileItExists) {
  m->ConfigureData(Buttons(10));
  m->ChangeData();
  // Six buttons still make two pages, so page 1 stays and shows the two that remain, 4 and 5.
  m->ConfigureData(Buttons(6));
  EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"4", "5"}));
  // A list too short for the page shows its last page rather than nothing.
  m->ChangeData();
  // The call before wrapped from page 1 to 0; this one goes back to 1, a page that three buttons
  // no longer have.
  m->ChangeData();
  EXPECT_EQ(m->dataIndex, 1);
  m->ConfigureData(Buttons(3));
  EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"0", "1", "2"}));
  m->ConfigureData({});
  EXPECT_TRUE(ShownButtons().empty());
  EXPECT_EQ(m->dataIndex, 0);
}

TEST_F(MultipleSelectionTest, AnOptionSetAlreadyBuiltIsKept) {
  // IsValidParam does more than answer: a new key returns true and frees the rows of the old set,
  // while the current key returns false and leaves them enabled. A caller builds its rows only on
  // true.
  ASSERT_TRUE(m->IsValidParam(5));
  m->CreateValue(SelectValueConfig(
      "alpha", "0.5", [] {}, nullptr));
  EXPECT_FALSE(m->IsValidParam(5));
  EXPECT_TRUE(m->valueConfigList[0]->Enable());
  EXPECT_TRUE(m->valueConfigList[0]->rightButton->interactable());
  EXPECT_FALSE(m->valueConfigList[0]->leftButton->interactable());
  EXPECT_TRUE(m->IsValidParam(6));
  EXPECT_FALSE(m->valueConfigList[0]->Enable());
}

// Changing the key from 1 to 2 hands a's row to b, so the list stays at one entry. Creating b
// switched on must report to neither action; the later SetIsOn(false) reaches b alone.
TEST_F(MultipleSelectionTest, APooledToggleNeverCallsItsPreviousOwner) {
  std::vector<std::string> calls;
  m->IsValidParam(1);
  m->CreateToggle(
      SelectToggleConfig("a", [&](bool v) { calls.push_back(std::string("a") + (v ? "1" : "0")); }),
      false);
  m->IsValidParam(2);
  m->CreateToggle(
      SelectToggleConfig("b", [&](bool v) { calls.push_back(std::string("b") + (v ? "1" : "0")); }),
      true);
  ASSERT_EQ(m->toggleConfigList.size(), 1u);
  EXPECT_TRUE(m->toggleConfigList[0]->toggle->isOn());
  EXPECT_TRUE(calls.empty());
  m->toggleConfigList[0]->toggle->SetIsOn(false);
  EXPECT_EQ(calls, std::vector<std::string>{"b0"});
}

TEST_F(MultipleSelectionTest, RowsWithoutActionsAreNotCalled) {
  SelectButton* b = m->CreateButton(SelectButtonConfiguration("none", nullptr));
  b->OnClick();
  EXPECT_TRUE(Logged("without an action"));
  SelectInput* in = m->CreateInput(SelectInputProperty("name", nullptr));
  in->OnFinishInput();
  std::string got;
  in = m->CreateInput(SelectInputProperty("name", [&](const std::string& t) { got = t; }));
  in->input->SetText("Kai");
  in->OnFinishInput();
  EXPECT_EQ(got, "Kai");
  // The next option set reuses a row with an empty field.
  for (auto& row : m->inputList) row->input->SetText("Kai");
  // A new key frees the filled rows, so the next input takes the first of them and has to clear
  // its text.
  m->IsValidParam(7);
  SelectInput* reused = m->CreateInput(SelectInputProperty("code", [](const std::string&) {}));
  EXPECT_EQ(reused, m->inputList[0].Get());
  EXPECT_EQ(reused->input->text(), "");
}

TEST_F(MultipleSelectionTest, OpenRunsItsAction) {
  bool opened = false;
  m->Open([&] { opened = true; });
  Frames();
  EXPECT_TRUE(opened);
}

}  // namespace
