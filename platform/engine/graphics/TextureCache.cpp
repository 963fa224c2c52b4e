/*
 * Maps full paths to textures, so that different names resolving to one file share one texture.
 * The map owns a reference and hands out plain pointers.
 */
#include "platform/engine/graphics/TextureCache.h"

#include "platform/engine/graphics/Image.h"
#include "platform/engine/storage/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static auto* const instance = new TextureCache;
    return instance;
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (const auto found = texturesByFullPath_.find(fullPath); found != texturesByFullPath_.end()) return found->second;

    Image image;
    // Failure returns before the map is touched, so a later call tries the file again.
    if (!image.initWithFile(path)) return nullptr;
    return texturesByFullPath_[fullPath] = makeRef<Texture>(image);
}

void TextureCache::removeTextureForPath(const std::string& path) {
    texturesByFullPath_.erase(FileUtils::getInstance()->fullPathForFilename(path));
}

void TextureCache::removeTexture(const Texture* texture) {
    // The key is not known here, so every entry is compared.
    std::erase_if(texturesByFullPath_, [&](const auto& entry) { return entry.second.get() == texture; });
}

}  // namespace engine
