#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/graphics/Texture.h"

namespace engine {

/// Keeps one texture for each picture file. Paths are looked up through the search paths.
class TextureCache {
public:
    static TextureCache* getInstance();

    /// The file's texture, loaded if need be. Null for a file that is missing or no picture, which is not remembered.
    Texture* addImage(const std::string& path);

    /// The next `addImage` reads the file again. Those who hold the old texture keep it.
    void removeTextureForPath(const std::string& path);
    void removeTexture(const Texture* texture);

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture>> texturesByFullPath_;
};

}  // namespace engine
