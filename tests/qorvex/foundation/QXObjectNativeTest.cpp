/*
 * Ties a C++ owner to a Java peer and compares the calls that reach Java with the journal. Owner
 * makes its peer while it is constructed, static or instance by choice, so a test that looks at
 * later calls clears the journal first. An ExpectedMisses object is alive wherever a lookup is
 * meant to fail.
 */
#include "platform/engine/base/MissingName.h"
#include "platform/java/host/JavaMachine.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

constexpr char probe[] = "com.qorvex.testing.PeerProbe";

class Owner : public QXObject, public QXObjectNative {
    QX_KIND(Owner, QXObject)

public:
    explicit Owner(const char* javaClass, QXObjectNativeType type = QXObjectNativeType::Static) {
        createPeer(this, javaClass, type);
    }

    // Member initializers run before the constructor body, so both strings describe the owner by
    // the time createPeer() is called. The address is written as a decimal number.
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(this));
    const std::string key = "Owner_" + std::to_string(getObjectId());
};

using QXObjectNativeTest = support::EngineTest;

TEST_F(QXObjectNativeTest, BothCreatorsGetTheOwnersAddressAndKeyAndMakeOnePeer) {
    Owner owner(probe);
    const std::string arguments = owner.address + " " + owner.key;
    EXPECT_THAT(journal(), ElementsAre("createNativeStatic " + arguments, "constructed", "createNative " + arguments));
    EXPECT_EQ(jni::env()->GetObjectRefType(owner.peerResult()), JNIGlobalRefType);

    desktop::JavaMachine::clearJournal();
    // A second creation repeats both creator calls but adds no "constructed", because the peer is
    // already there.
    EXPECT_TRUE(owner.createNative(QXObjectNativeType::Static, probe));
    EXPECT_THAT(journal(), ElementsAre("createNativeStatic " + arguments, "createNative " + arguments));
}

TEST_F(QXObjectNativeTest, AStaticPeerIsCalledWithItsKeyAndAtMostAText) {
    Owner owner(probe);
    desktop::JavaMachine::clearJournal();

    owner.callStaticVoidMethod("greet");
    owner.callStaticVoidMethod("greet", Value("😀"));
    owner.callStaticVoidMethod("greet", Value(7));
    owner.releaseNative();
    // Without an argument the method gets the address; with a text it gets the key and the text.
    // The number 7 leaves no entry, nor does releasing a static peer.
    EXPECT_THAT(journal(), ElementsAre("greet " + owner.address, "greet " + owner.key + " 😀"));

    ExpectedMisses misses;
    EXPECT_FALSE(owner.callBooleanMethod("missing"));
    EXPECT_FALSE(owner.callBooleanMethod("isKnown", Value("text")));
    // A static peer still answers after releaseNative().
    EXPECT_TRUE(owner.callBooleanMethod("isKnown"));
}

TEST_F(QXObjectNativeTest, AnInstancePeerIsHeldUntilItIsReleased) {
    Owner owner(probe, QXObjectNativeType::Instance);
    EXPECT_EQ(journal().front(), "constructed " + owner.address);
    desktop::JavaMachine::clearJournal();

    owner.callVoidMethod("poke");
    owner.callVoidMethod("poke", Value("가"));
    ExpectedMisses misses;
    owner.callVoidMethod("poke", Value(1.5));
    owner.releaseNative();
    owner.callVoidMethod("poke");
    // The 1.5 reaches no method, and the last poke comes after the release, so neither leaves an
    // entry.
    EXPECT_THAT(journal(), ElementsAre("poke", "poke 가", "releaseNative " + owner.key));
}

TEST_F(QXObjectNativeTest, CallsToAMissingClassDoNothing) {
    ExpectedMisses misses;
    Owner owner("com/qorvex/Missing");
    owner.callStaticVoidMethod("greet");
    EXPECT_EQ(owner.peerResult(), nullptr);
    EXPECT_FALSE(owner.callBooleanMethod("isKnown"));
}

}  // namespace
}  // namespace qorvex
