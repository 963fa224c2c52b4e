/*
 * Checks that the Java methods and natives named in the C++ sources agree with the Java side in
 * name and signature. LookupScan reads a file's calls, works out class, name and signature from
 * their tokens, and makes the same lookup through Method; a call that it cannot follow fails
 * unless its file is among the exceptions. Signatures built only at run time are covered by
 * running their callers, and natives by comparing the parsed definitions with what a Java probe
 * reports and with the library's exported symbols.
 */
#include <dlfcn.h>

#include <map>
#include <set>

#include "platform/engine/base/MissingName.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/http/bridge/QXNetwork.h"
#include "qorvex/runtime/java/QXJni.h"
#include "tests/support/AppTest.h"
#include "tests/system/SourceFile.h"

namespace qorvex {
namespace {

using jni::Method;
using support::SourceFile;
using Call = SourceFile::Call;
using Expression = SourceFile::Expression;

const std::string text = "Ljava/lang/String;";
const std::string object = "Ljava/lang/Object;";

/// The results of `QXJni`'s calls, whose parameters follow from their arguments.
const std::map<std::string, std::string> staticCallResults = {
    {"staticCall", "V"},      {"callStaticVoidMethod", "V"}, {"boolStaticCall", "Z"},        {"intStaticCell", "I"},
    {"floatStaticCell", "F"}, {"stringStaticCall", text},    {"internalStaticCall", object},
};

/// The functions that pass the name of a method on, with the constant that names the class and the signature.
const struct Forwarder {
    std::string owner;
    std::string function;
    std::string classConstant;
    // Either the name of a constant in the owner's file, as albumSignature, or the signature
    // itself, which is used as it stands when it does not evaluate.
    std::string signature;
} forwarders[] = {
    {"QVApplication", "askAboutURL", "bridgeClass", "(" + text + ")Z"},
    {"QVImagePickerController", "findAlbumMethod", "javaClass", "albumSignature"},
    {"QXAudioStream", "askPlayer", "playerClass", "()Z"},
    {"QXDevice", "askBridge", "bridgeClass", "()" + text},
    {"QXFileManager", "askJavaAbout", "javaClass", "(" + text + ")" + text},
    {"QXFirebaseFirestore", "send", "javaClass", "(" + text + text + ")V"},
};

/// These pass on what their callers name, or build signatures in lookups that a test of its own runs.
const std::set<std::string> generalCallers = {"QXJni", "QXObjectNative", "QXNetwork"};

/// Makes each lookup that one source file spells out.
class LookupScan {
public:
    explicit LookupScan(const SourceFile& file) : file_(file) {
        const std::vector<Call> calls = file.calls();
        // The class is found in a pass of its own, so that peer calls standing above createPeer in
        // the file are followed too.
        for (const Call& call : calls) {
            if (call.function == "createPeer" && call.scope.empty()) peerClass_ = value(call.arguments.at(1));
        }
        for (const Call& call : calls) visit(call);
    }

    int count() const { return count_; }

private:
    void visit(const Call& call) {
        const std::vector<Expression>& arguments = call.arguments;
        if (call.scope == "Method" && (call.function == "find" || call.function == "findStatic")) {
            lookUp(value(arguments[0]), value(arguments[1]), value(arguments[2]), call.function == "findStatic");
        } else if (call.scope == "QXJni" && staticCallResults.contains(call.function)) {
            std::string signature = "(";
            // The first two arguments are the class and the method, so boolStaticCall(c, m, true)
            // is looked up as (Z)Z.
            for (size_t i = 2; i < arguments.size(); ++i) signature += typeOf(arguments[i]);
            lookUp(value(arguments[0]), value(arguments[1]), signature + ")" + staticCallResults.at(call.function));
        } else if (call.scope.empty() && !peerClass_.empty()) {
            visitPeerCall(call);
        }
        for (const Forwarder& forwarder : forwarders) {
            if (forwarder.function == call.function && forwarder.owner == file_.stem()) visitForwarder(call, forwarder);
        }
    }

    void visitPeerCall(const Call& call) {
        if (call.function == "createPeer") {
            const std::string signature = "(J" + text + ")" + object;
            for (const char* name : {"createNative", "createNativeStatic"}) lookUp(peerClass_, name, signature);
        } else if (call.function == "callBooleanMethod") {
            lookUp(peerClass_, value(call.arguments[0]), "(" + text + ")Z");
        } else if (call.function == "callStaticVoidMethod" || call.function == "requestSignIn") {
            const size_t lengthOfEmptyValue = 3;
            // The size counts tokens: a second argument of up to three is taken for an empty value
            // and leaves one String in the signature, a longer one adds the second.
            const bool passesText = call.arguments.size() > 1 && call.arguments[1].size() > lengthOfEmptyValue;
            lookUp(peerClass_, value(call.arguments[0]), "(" + text + (passesText ? text : "") + ")V");
        }
    }

    void visitForwarder(const Call& call, const Forwarder& forwarder) {
        // The name is the first argument that evaluates to something; a call without one, such as
        // one that passes a variable on, is skipped and not counted.
        const auto name = std::ranges::find_if(call.arguments, [&](Expression each) { return !value(each).empty(); });
        if (name == call.arguments.end()) return;
        const SourceFile& owner = *std::ranges::find(SourceFile::all(), forwarder.owner + ".cpp", &SourceFile::name);
        lookUp(owner.evaluate({&forwarder.classConstant, 1}).value(), value(*name),
               owner.evaluate({&forwarder.signature, 1}).value_or(forwarder.signature));
    }

    void lookUp(const std::string& className, const std::string& name, const std::string& signature,
                bool isStatic = true) {
        // An empty part means that the value could not be worked out from the source. That is
        // accepted from general callers and JavaMethod, and elsewhere only for a missing name in a
        // file that forwards names; such lookups are not counted.
        if (className.empty() || name.empty() || signature.empty()) {
            const bool forwards = std::ranges::count(forwarders, file_.stem(), &Forwarder::owner) > 0 ||
                                  std::ranges::count(file_.tokens(), "requestSignIn") > 0;
            EXPECT_TRUE(generalCallers.contains(file_.stem()) || file_.stem() == "JavaMethod" ||
                        (name.empty() && forwards))
                << file_.name() << " builds a lookup that this test cannot follow: " << className << '.' << name;
            return;
        }
        ++count_;
        EXPECT_TRUE((isStatic ? Method::findStatic : Method::find)(className, name, signature))
            << file_.name() << " looks up " << className << '.' << name << signature;
    }

    /// Empty for what is not known until it runs.
    std::string value(Expression expression) const {
        return expression[0] == "javaClassPath" ? peerClass_ : file_.evaluate(expression).value_or("");
    }

    /// By its form, or else by the nearest declaration above it.
    std::string typeOf(Expression argument) const {
        static const std::map<std::string, std::string> types = {
            {"this", "J"}, {"nullptr", object}, {"object", object}, {"get", object},
            {"true", "Z"}, {"false", "Z"},      {"bool", "Z"},      {"int", "I"},
            {"jint", "I"}, {"float", "F"},      {"string", text},   {"JavaStringMap", "Ljava/util/Hashtable;"}};
        // The first token with a known type decides, so jint(x) gives I.
        for (const std::string& token : argument) {
            if (types.contains(token)) return types.at(token);
        }
        const std::string* const first = file_.tokens().data();
        // Only a single name is traced. The argument points into the file's own tokens, so the
        // walk goes back from it to the nearest declaration: in const std::string& title the token
        // before title is &, and the type is the one before that. The bound keeps token[-2] inside
        // the list. What is not found counts as a String.
        for (const std::string* token = argument.data() - 1; argument.size() == 1 && token > first + 2; --token) {
            const std::string& type = token[-1] == "&" ? token[-2] : token[-1];
            if (*token == argument[0] && type == "*") break;  // a text, or a dictionary, which goes as one
            if (*token == argument[0] && types.contains(type)) return types.at(type);
        }
        return text;
    }

    const SourceFile& file_;
    std::string peerClass_;
    int count_ = 0;
};

// Object types all become L, so natives are compared by parameter count and primitive types but
// not by class.
char letterOf(const std::string& type) {
    static const std::map<std::string, char> letters = {{"void", 'V'},  {"jboolean", 'Z'}, {"jint", 'I'},
                                                        {"jlong", 'J'}, {"jfloat", 'F'},   {"jdouble", 'D'}};
    return letters.contains(type) ? letters.at(type) : 'L';
}

/// Those whose names no macro makes, in the form of `NativesProbe`.
std::set<std::string> nativesDefined() {
    std::set<std::string> natives;
    for (const SourceFile& file : SourceFile::all()) {
        for (const Call& call : file.calls()) {
            // JNICALL in front marks a definition; a mere call of the function is passed over.
            if (!call.function.starts_with("Java_") || call.before != "JNICALL") continue;
            std::string signature = "(";
            // JNI passes the environment and the class or object first, which the Java declaration
            // does not have. A native taking a jlong and a jstring and returning void ends in
            // (JL)V.
            for (size_t i = 2; i < call.arguments.size(); ++i) signature += letterOf(call.arguments[i][0]);
            // Counted back from the first argument: the parenthesis, the function's name, JNICALL,
            // then the result type, of which only the last token is read.
            const std::string& result = *(call.arguments[0].data() - 4);
            natives.insert(call.function + signature + ')' + letterOf(result));
        }
    }
    return natives;
}

class JavaCompletenessTest : public support::AppTest {
protected:
    ExpectedMisses misses;
};

TEST_F(JavaCompletenessTest, EveryMethodThatTheSourcesLookUpExistsWithThatSignature) {
    int lookups = 0;
    for (const SourceFile& file : SourceFile::all()) {
        if (!generalCallers.contains(file.stem()) || file.name() == "QXJni.cpp") lookups += LookupScan(file).count();
    }
    EXPECT_GT(lookups, 150) << "the scan has lost sight of the lookups";
}

TEST_F(JavaCompletenessTest, SoDoesEveryMethodWhoseSignatureIsBuiltAtRunTime) {
    // The scan leaves QXNetwork out, so its setup is run here instead.
    QXNetwork::initNetwork();

    const auto intent = QXJni::newIntentByAction("action");
    // One call for each type of value, as the type decides the signature that is looked up.
    QXJni::putBooleanExtra(intent, "key", true);
    QXJni::putByteExtra(intent, "key", 1);
    QXJni::putCharExtra(intent, "key", 1);
    QXJni::putShortExtra(intent, "key", 1);
    QXJni::putIntExtra(intent, "key", 1);
    QXJni::putLongExtra(intent, "key", 1);
    QXJni::putFloatExtra(intent, "key", 1);
    QXJni::putDoubleExtra(intent, "key", 1);
    QXJni::putStringExtra(intent, "key", "text");
    QXJni::putParcelableExtra(intent, "key", nullptr);
    QXJni::startActivity(intent);
    QXJni::sendBroadcast(intent);
    EXPECT_THAT(misses.names(), testing::IsEmpty());
}

TEST_F(JavaCompletenessTest, EveryNativeIsExportedWithTheDeclaredParameters) {
    const auto probe = Method::findStatic("com/qorvex/testing/NativesProbe", "declaredIn", "(" + text + ")[" + text);
    const std::string folder = FileUtils::installationPath();
    const auto declared = jni::toStrings(probe.call<jni::LocalRef<jobjectArray>>(folder + "ladder.jar"));
    ASSERT_FALSE(declared.empty());
    for (const std::string& native : nativesDefined()) EXPECT_EQ(std::ranges::count(declared, native), 1) << native;

    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the symbols are
    // those of the copy that the tests run with.
    void* library = dlopen((folder + "libladder.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(library);
    for (const std::string& native : declared) {
        // From Java to C++ only the name before the parenthesis is looked up, which also covers
        // natives that macros define.
        EXPECT_TRUE(dlsym(library, native.substr(0, native.find('(')).c_str())) << native;
    }
}

}  // namespace
}  // namespace qorvex
