#include <malloc.h>

#include <string>
#include <vector>

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/graphics/RenderTarget.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/ColorLayer.h"
#include "tools/bench/Ratio.h"

// What the process keeps of the memory that pictures took once they are gone. A screenshot of a list that grows, and
// the texture made from it, is a little larger each time, and small blocks that last are made between them, as the
// list's own entries are.
namespace {

using namespace engine;

constexpr int pictureWidth = 540;
constexpr int shortestPicture = 400;
constexpr int rowHeight = 8;
constexpr int pictureCount = 40;

/// The heap and the blocks of pages of their own, in bytes.
double heldMemory() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.arena + info.hblkhd);
}

void makePicture(int height) {
    const Size size(pictureWidth, static_cast<float>(height));
    const RefPtr<RenderTarget> target = RenderTarget::create(pictureWidth, height);
    target->render(*ColorLayer::create(Color::WHITE, size));
    const Texture texture(*target->getImage());
    AutoreleasePool::drain();
    bench::driver(drive::Depth::Engine).runFrames(2);
}

double memoryKeptOfPictures() {
    bench::driver(drive::Depth::Engine);
    makePicture(shortestPicture);  // the first also readies the renderer
    std::vector<std::string> entries;
    const double before = heldMemory();
    for (int picture = 1; picture <= pictureCount; ++picture) {
        makePicture(shortestPicture + picture * rowHeight);
        entries.push_back("an entry that the list keeps, number " + std::to_string(picture));
    }
    return heldMemory() - before;
}

double memoryOfTheLargestPicture() {
    return 4.0 * pictureWidth * (shortestPicture + pictureCount * rowHeight);
}

// Under one of the largest pictures is kept; a heap that grew with each picture of a new size would keep dozens.
BENCH_RATIO(heldPictures, memoryKeptOfPictures, memoryOfTheLargestPicture, 1);

}  // namespace
