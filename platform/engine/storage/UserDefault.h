#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

/// Small settings that last across launches, in one file of the writable directory. Every item is a text that the
/// typed getters convert; "" reads as 0 and false. Any thread may use it, and reads see writes that are not flushed.
class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool fallback = false);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0);
    double getDoubleForKey(const std::string& key, double fallback = 0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Saves what has changed. On failure the changes are kept for the next try. The host flushes before it exits.
    bool flush();

    /// Forgets what is in memory, flushed or not, as a new launch would. A new writable directory has the same effect.
    void reload();

    std::string getFilePath() const;

private:
    UserDefault() = default;

    std::optional<std::string> find(const std::string& key);
    void loadIfNeeded();

    std::mutex mutex_;
    std::map<std::string, std::string> items_;
    std::string loadedPath_;
    bool changed_ = false;
};

}  // namespace engine
