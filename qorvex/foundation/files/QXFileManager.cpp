/*
 * Answers file requests by three routes: the C library for existence tests and removal, the
 * engine's `FileUtils` for writable paths, saving and name lookup, and static Java methods for
 * system folders, listings, attributes and new directories. Methods that take a name in the
 * writable directory turn it into a full path first. Listings and attributes come from Java as
 * JSON text, which `askJavaAbout` parses into objects.
 */
#include "qorvex/foundation/files/QXFileManager.h"

#include <cstdio>

#include "platform/engine/base/Log.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

namespace {

constexpr char javaClass[] = "com/qorvex/QXFileManager";

// Nothing is put between the two parts, so the writable path has to end in a separator: `dir/` and
// `a.txt` give `dir/a.txt`.
std::string writablePath(const std::string& name) {
    return FileUtils::getInstance()->getWritablePath() + name;
}

Ref* askJavaAbout(const std::string& path, const char* methodName) {
    // The signature takes one string and returns a string; it has to match the Java method
    // exactly, or JNI cannot find it.
    const auto method = jni::Method::findStatic(javaClass, methodName, "(Ljava/lang/String;)Ljava/lang/String;");
    return QXJson::objectFromString(method.call<std::string>(path));
}

}  // namespace

QXFileManager::~QXFileManager() {
    // The check needs `QXAndroid` to be still usable when this object is destroyed.
    if (!QXAndroid::Instance()->hasPermission("WRITE_EXTERNAL_STORAGE")) {
        writeLog(LogLevel::Debug, "qorvex", "QXFileManager you don't have WRITE_EXTERNAL_STORAGE permission, add it!");
    }
}

unsigned QXFileManager::initialize() const {
    return QXString::defaultCStringEncoding();
}

bool QXFileManager::saveFile(const std::string& data, const std::string& name) {
    const std::string path = writablePath(name);
    if (!FileUtils::replaceFile(path, data)) {
        QX_DEBUG_LOG("[QXFileManager] can not create file %s", name.c_str());
        return false;
    }
    QX_DEBUG_LOG("[QXFileManager] Save File : %s", path.c_str());
    return true;
}

bool QXFileManager::fileExistsAtPath(const std::string& path) const {
    // Opening for reading is the test, so a file that exists but cannot be opened counts as
    // missing.
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        std::fclose(file);
        return true;
    }
    QX_DEBUG_LOG("[QXFileManager] can not load file %s", path.c_str());
    return false;
}

bool QXFileManager::fileExistsAtWritablePath(const std::string& name) const {
    return fileExistsAtPath(writablePath(name));
}

bool QXFileManager::removeItemAtPath(const std::string& path, QXError** /*error*/) const {
    return std::remove(path.c_str()) != 0;
}

bool QXFileManager::removeItemAtWritablePath(const std::string& name, QXError** error) const {
    return removeItemAtPath(writablePath(name), error);
}

std::string QXFileManager::fullPathForFilename(const std::string& name) const {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

std::string QXFileManager::pathForDirectory(Directory directory) const {
    switch (directory) {
    case Directory::Writable: return writablePath("");
    case Directory::Caches: return QXJni::stringStaticCall(javaClass, "cachesDirectory");
    case Directory::Resources: return FileUtils::bundlePath();
    case Directory::ExternalStorage: return QXJni::stringStaticCall(javaClass, "externalStorageDirectory");
    case Directory::ExternalSDCard: return QXJni::stringStaticCall(javaClass, "externalSDCardDirectory");
    }
    // Reached only by a number cast to `Directory` that matches no enumerator, such as 1.
    return {};
}

Ref* QXFileManager::contentsOfDirectoryAtPath(const std::string& path, QXError** /*error*/) const {
    return askJavaAbout(path, "contentsOfDirectoryAtPath_error");
}

Ref* QXFileManager::attributesOfFileSystemForPath(const std::string& path, QXError** /*error*/) const {
    return askJavaAbout(path, "attributesOfFileSystemForPath_error");
}

bool QXFileManager::createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories,
                                          QXDictionary* /*attributes*/, QXError** /*error*/) const {
    // The third parameter, for the attributes, is a string on the Java side and gets null at every
    // call.
    return jni::Method::findStatic(javaClass, "createDirectoryAtPath_withIntermediateDirectories_attributes_error",
                                   "(Ljava/lang/String;ZLjava/lang/String;)Z")
        .call<bool>(path, withIntermediateDirectories, nullptr);
}

// The text has to equal the key that the Java side writes, since callers look it up in the parsed
// dictionary.
std::string QXFileModificationDate() {
    return "QXFileModificationDate";
}

std::string QXFileSystemFreeSize() {
    return "QXFileSystemFreeSize";
}

}  // namespace qorvex
