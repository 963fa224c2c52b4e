#pragma once

#include "community/data/ZRNLocalString.h"
#include "community/screens/CommunityScreen.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "qorvex/ui/text/QVText.h"
#include "service/ui/containers/ZRCNavigationController.h"
#include "tests/support/CommunityTest.h"

namespace community {

/// Plays the hosting app, which presents a list screen in a stack of its own.
class ListScreenTest : public support::CommunityTest {
protected:
    static constexpr Vec2 leftBarButton{22, 458};
    static constexpr Vec2 rightBarButton{298, 458};

    void SetUp() override {
        CommunityTest::SetUp();
        ZRNLocalString::Instance()->setUserString(ZRNUserString::editorButton, "Use");
        show(host->getLayer());
    }

    /// No reply of the store is delivered until the next frame.
    template <class Screen>
    Screen* present(Screen* screen) {
        stack = ZRCNavigationController::Create()->init(screen);
        host->presentLayerController(stack.lock(), false);
        return screen;
    }

    /// Frees the screens at once, with no frame in which a reply could arrive.
    void closeAtOnce() {
        host->dismissLayerControllerAnimated(false);
        AutoreleasePool::drain();
        EXPECT_TRUE(stack.expired());
    }

    /// Delivers every reply, and lets every slide end.
    void settle() {
        drive::waitForStore();
        advance(1);
    }

    void pick(std::string_view text) {
        tapText(text);
        settle();
    }

    Vec2 centerOf(std::string_view text) {
        const auto labels = visibleTexts();
        const auto label = std::ranges::find(labels, text, &drive::VisibleText::text);
        if (label == labels.end()) throw std::runtime_error("nothing reads " + std::string(text));
        return label->center;
    }

    Vec2 buttonOfRow(std::string_view text) { return {292, centerOf(text).y}; }

    /// The texts of the rows in view, from the top.
    static std::vector<std::string> rowsOf(CommunityScreen* screen) {
        std::vector<std::string> rows;
        for (const auto& cell : screen->getTableLayer()->sortedVisibleCells()) {
            rows.insert(rows.begin(), cell->getTextLayer()->getText());
        }
        return rows;
    }

    std::function<void(ZRNItemData*)> keep() {
        return [this](ZRNItemData* set) { handedBack.emplace_back(set); };
    }

    RefPtr<QVLayerController> host = makeRef<QVLayerController>();
    WeakRef<QVNavigationController> stack;
    RefVector<ZRNItemData> handedBack;
};

}  // namespace community
