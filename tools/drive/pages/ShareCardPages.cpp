#include "community/data/ZRNLocalString.h"
#include "community/data/share/ZRNShareScreenShotLayer.h"
#include "platform/engine/app/Application.h"
#include "qorvex/runtime/QVApplication.h"
#include "tools/drive/HostScreen.h"
#include "tools/drive/Page.h"
#include "tools/drive/SampleCommunity.h"

namespace drive {
namespace {

using namespace community;
using Type = ZRNShareScreenShotLayerType;

constexpr int cardTouchDepth = 2;

std::string choose(const char* korean, const char* english) {
    return Application::getCurrentLanguageCode() == "ko" ? korean : english;
}

/// The card as the user sees it: saved, and shown as a picture.
void addCard(Type type) {
    prepareCommunity();
    auto* strings = ZRNLocalString::Instance();
    strings->setUserString(ZRNUserString::appTitle, choose("사다리 타기", "Ladder Game"));
    strings->setUserString(ZRNUserString::shareCodeCaption, choose("공유 코드", "Share code"));
    strings->setUserString(ZRNUserString::appIconFile, "res/app_Icon_256.png");

    auto* data = ZRNShareScreenShotData::Create();
    data->setTitle(choose("점심 메뉴", "Lunch menu"));
    data->setShareCode("84625");
    data->setResultDate(QXDate::Create());
    data->setResultVector(
        {choose("국수", "Noodles"), choose("피자", "Pizza"), choose("샐러드", "Salad"), choose("만두", "Dumplings")});

    auto* card = ZRNShareScreenShotLayer::Create()->init(type, data);
    card->firstEnterCallback = [card] { card->performAfter(0, [card] { card->saveScreenShotJpg(); }); };
    card->setTouchDepth(cardTouchDepth);
    QVApplication::Instance()->keyWindow()->addChild(card);
}

void showCard(Type type) {
    HostScreen::show([type](QVLayerController*) { addCard(type); });
}

void showPlainCard() {
    showCard(Type::Plain);
}

void showCodeCard() {
    showCard(Type::ShareCode);
}

void showDateCard() {
    showCard(Type::Date);
}

void showListCard() {
    showCard(Type::ResultList);
}

DRIVE_PAGE("share-card", showCodeCard);
DRIVE_PAGE("share-card-plain", showPlainCard);
DRIVE_PAGE("share-card-date", showDateCard);
DRIVE_PAGE("share-card-list", showListCard);

}  // namespace
}  // namespace drive
