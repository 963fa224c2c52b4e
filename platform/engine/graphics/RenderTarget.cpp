/*
 * Draws a node's subtree into an image that it keeps, and hands that image to the scheduler when
 * it is to be saved.
 */
#include "platform/engine/graphics/RenderTarget.h"

#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/storage/FileUtils.h"

namespace engine {

RenderTarget* RenderTarget::create(int width, int height) {
    return autoreleased(new RenderTarget(width, height));
}

void RenderTarget::render(Node& node, float scale) {
    Renderer& renderer = *Renderer::getInstance();
    const Transform nodeToImage = Transform::scaling(scale, scale);
    // The inverse transforms cancel the node's own place. Scissor rectangles are given in screen
    // coordinates and need the full way back from the world, while the visit applies only the
    // node's own transform again.
    image_ = renderer.drawToImage(width_, height_, nodeToImage * node.getNodeToWorldTransform().inverse(), [&] {
        node.visit(renderer, nodeToImage * node.getNodeToParentTransform().inverse());
    });
}

void RenderTarget::saveToFile(const std::string& name, SaveCallback callback) {
    // The task holds its own reference to the image, so a later `render` does not change what is
    // saved.
    Director::getInstance()->getScheduler()->performOnRenderingThread(
        [image = image_, path = FileUtils::getInstance()->getWritablePath() + name, callback = std::move(callback)] {
            const bool saved = image && image->saveToFile(path);
            if (callback) callback(saved, path);
        });
}

}  // namespace engine
