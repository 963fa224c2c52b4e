/*
 * Checks a native alert from its request to the answer, and that it frees itself. Nobody in the
 * tests owns an alert: they keep a raw pointer while it is waiting and a WeakRef to see it go.
 * Answers go to the callback first and then to the delegate, and both write into answers_, so one
 * list shows their order and number.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AlertTest : public support::FrameworkTest, public QVAlertDelegate {
protected:
    QVAlert* make(const std::string& title, const std::string& left, const std::string& right) {
        QVAlert* alert = QVAlert::Create()->init(QVAlertType::Native, title, "", left, right,
                                                 [this](QVAlert*, const std::string& pressed) {
                                                     EXPECT_TRUE(isRenderingThread());
                                                     answers_.push_back("callback " + pressed);
                                                 });
        alert->setDelegate(this);
        return alert;
    }

    void alertClickedButtonAtTitle(QVAlert*, const std::string& title) override {
        answers_.push_back("delegate " + title);
    }

    // Calls the Java side's native entry point from a thread of its own. The join ensures that the
    // press has been delivered on return, and keeps the captured references valid.
    static void pressFromJavaThread(int64_t handle, const std::string& title) {
        std::thread([&] {
            jni::Method::findStatic("com/qorvex/ui/QVAlert", "nativeClickedButtonAtTitle", "(JLjava/lang/String;)V")
                .call(jlong{handle}, title);
        }).join();
    }

    std::vector<std::string> answers_;
};

TEST_F(AlertTest, ShowsItsTextsAndLivesUntilAButtonIsPressed) {
    QVAlert* alert = make("T", "취소", "OK 🎉");
    const WeakRef watch(alert);
    alert->show();
    // Showing it twice must still give one dialog and one answer.
    alert->show();
    runFrames(3);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->title, "T");
    EXPECT_EQ(dialog()->message, "");
    EXPECT_THAT(dialog()->buttons, ElementsAre("취소", "OK 🎉"));

    tapText("OK 🎉");
    runFrames(2);
    EXPECT_THAT(answers_, ElementsAre("callback OK 🎉", "delegate OK 🎉"));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(dialog());
}

TEST_F(AlertTest, SendsOnlyTheTextsThatItHasInOrder) {
    make("T", "No", "OK")->show();
    // The empty message is left out of the request altogether instead of being sent as an empty
    // text.
    EXPECT_THAT(journal(),
                ElementsAre(R"(showAlert {"title":"T","left_button_title":"No","right_button_title":"OK"})"));
}

TEST_F(AlertTest, APressFromAnotherThreadCountsOnceHoweverOftenTheAlertWasFilled) {
    QVAlert* alert = make("T", "취소", "OK");
    // Filling it again drops the callback, as this call passes none, and must not add an owner
    // that would keep the alert alive after its answer.
    alert->init(QVAlertType::Native, "", "Message", "");
    const WeakRef watch(alert);
    const auto handle = reinterpret_cast<intptr_t>(alert);

    // 0 and handle + 8 belong to no alert and are ignored; the two presses on the real handle
    // count as one.
    for (const int64_t target : {int64_t{0}, handle + 8, handle, handle}) pressFromJavaThread(target, "취소");
    // The press waits for the rendering thread's next frame.
    EXPECT_THAT(answers_, IsEmpty());
    runFrames();
    // The alert is gone by now, so its old handle has to be recognised as stale.
    pressFromJavaThread(handle, "OK");
    runFrames();
    EXPECT_THAT(answers_, ElementsAre("delegate 취소"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(AlertTest, ClosingAnEmptyDialogFreesTheAlertToo) {
    QVAlert* alert = make("", "", "");
    const WeakRef watch(alert);
    alert->show();
    runFrames(3);
    // Without buttons, the back key is the way out; it answers with an empty title.
    back();
    runFrames(2);
    EXPECT_THAT(answers_, ElementsAre("callback ", "delegate "));
    EXPECT_TRUE(watch.expired());
}

TEST_F(AlertTest, AnotherTypeShowsNothingAndIsFreedBySelecting) {
    QVAlert* alert = QVAlert::Create()->init(QVAlertType::None, "T", "M", "OK");
    alert->setDelegate(this);
    const WeakRef watch(alert);
    alert->show();
    runFrames(3);
    EXPECT_FALSE(dialog());
    // Selecting answers and frees the alert within the call, with no frame in between.
    alert->select("OK");
    EXPECT_THAT(answers_, ElementsAre("delegate OK"));
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace qorvex
