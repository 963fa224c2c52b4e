/*
 * Draws nodes into targets off the screen and saves them, then checks how textures are cached by
 * path. Saving is asked for at once but reported through a callback in a later frame, in the order
 * of the calls. The files are read back to check what was written.
 */
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/RenderTarget.h"
#include "platform/engine/graphics/TextureCache.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/storage/FileUtils.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using RenderTargetTest = GraphicsTest;
using TextureCacheTest = GraphicsTest;

TEST_F(RenderTargetTest, SavesASubtreeFarLargerThanTheWindowInALaterFrame) {
    auto* page = showAt(ColorLayer::create(red, {500, 7222}), {77, -300});
    auto* header = ColorLayer::create(blue.withAlpha(128), {540, 100});
    // The header covers the top 100 rows and is 40 wider than the page, so the target has a part
    // with header over page, one with header alone, and one with nothing.
    header->setPosition(0, 7122);
    page->addChild(header);

    RenderTarget* target = RenderTarget::create(540, 7222);
    target->render(*page);
    EXPECT_THAT(target->getImage()->getPixel(520, 50), IsNear(blue.withAlpha(128)));
    std::vector<bool> results;
    const auto record = [&](bool saved, const std::string&) { results.push_back(saved); };
    target->saveToFile("page.jpg", record);
    // Cannot succeed, because the save before it makes "page.jpg" a file and not a folder.
    target->saveToFile("page.jpg/below.jpg", record);
    // A target without an area still accepts drawing, and its save reports failure.
    RenderTarget* empty = RenderTarget::create(0, -1);
    empty->render(*page);
    empty->saveToFile("page.jpg", record);
    EXPECT_TRUE(results.empty());
    runFrames();
    EXPECT_THAT(results, ElementsAre(true, false, false));

    Image saved;
    ASSERT_TRUE(saved.initWithFile(dataDirectory() / "page.jpg"));
    EXPECT_EQ(Size(saved.getWidth(), saved.getHeight()), Size(540, 7222));
    EXPECT_THAT(saved.getPixel(0, 0), IsNear(Color{127, 0, 128}));
    EXPECT_THAT(saved.getPixel(0, 7221), IsNear(red));
    // Nothing was drawn right of the page here. JPEG has no transparency, so empty parts come out
    // white.
    EXPECT_THAT(saved.getPixel(530, 4000), IsNear(Color::WHITE));
    // Rendering did not move the page: it still starts at 77 and is cut by the screen, 320 - 77 =
    // 243.
    EXPECT_EQ(paintedArea(), Rect(77, 0, 243, 480));
}

TEST_F(TextureCacheTest, KeepsOneTextureForEachGoodFileUntilEvicted) {
    TextureCache& cache = *TextureCache::getInstance();
    const std::string path = dataDirectory() / "picture.png";
    const auto save = [&](int width) {
        Image image;
        // Sixteen bytes are four pixels, enough for a width of 2 or 4. A width of 5 needs 20, so
        // it fails before the file is touched.
        return image.initWithPixels(std::vector<uint8_t>(16, 200), width, 1) && image.saveToFile(path);
    };
    // Failures are not remembered: the same path loads below once the file is good.
    EXPECT_EQ(cache.addImage(path), nullptr);
    FileUtils::replaceFile(path, "\x89PNG\r\n\x1a\n cut short");
    EXPECT_EQ(cache.addImage(path), nullptr);

    ASSERT_TRUE(save(2));
    const RefPtr<Texture> first = cache.addImage(path);
    ASSERT_TRUE(save(4));
    EXPECT_FALSE(save(5));
    // The file is 4 wide by now, but the cache answers with the first texture until it is evicted.
    EXPECT_EQ(cache.addImage(path), first);
    cache.removeTextureForPath(path);
    EXPECT_EQ(cache.addImage(path)->getWidth(), 4);
    EXPECT_EQ(first->getWidth(), 2);
}

}  // namespace
}  // namespace engine
