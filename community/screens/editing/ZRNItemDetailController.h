#pragma once

#include "community/data/records/ZRNItemData.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/editing/TextRowsScreen.h"

namespace service {
class ZRCTextField;
}

namespace community {

enum class ZRNItemDetailType {
    /// To vote on the set and to download it, and for its owner to edit or delete it.
    View = 0,
    /// All but the entries can be changed, and saving makes a new document.
    Upload = 1,
    /// Everything can be changed, and saving overwrites the document.
    Edit = 2,
};

/// One shared set with its entries. Saving, deleting and voting wait for the store. Once it has stored the change,
/// saving and deleting close the community and a vote goes back to the list; when it refuses, a notice says so and the
/// screen stays as it is, with all that was typed. A screen that has left while its write waits hears nothing more,
/// and the app tells the outcome with the same notice, over whatever is shown. Downloading closes the community at
/// once.
class ZRNItemDetailController : public TextRowsScreen {
    QX_CLASS(ZRNItemDetailController, TextRowsScreen)

public:
    ZRNItemDetailController();
    ~ZRNItemDetailController() override;

    using Super::init;
    /// The screen works on a copy, and never changes `item`.
    virtual ZRNItemDetailController* init(ZRNItemData* item, ZRNItemDetailType type);

    /// The notice that tells a write's outcome: `storedNotice` once it is stored.
    static std::string noticeOf(const QXError* error, const std::string& storedNotice);

    /// Hears of the count that a vote has stored for the current year.
    void setVoteHandler(std::function<void(int likes)> handler) { voteHandler_ = std::move(handler); }

    /// Shows the category on its button.
    virtual void updateData();

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

private:
    void updateRightBarLayer() override;

    bool areRowsEditable() const override { return type_ == ZRNItemDetailType::Edit; }
    size_t rowCount() const override { return entries_.size(); }
    std::string rowText(size_t row) const override;
    void setRowText(size_t row, const std::string& text) override;
    void appendRow() override;
    void removeRow(size_t row) override;

    bool isViewing() const { return type_ == ZRNItemDetailType::View; }
    bool isOwnSet() const;

    QVLayer* makeHeader(float width);
    QVLayer* makeButtonStrip(const Rect& frame);
    ZRCTextField* addFieldStrip(QVLayer* header, const Rect& frame, const std::string& name, const std::string& text);
    void addDownloadBar(float height);

    /// False, after telling the user, when there is no title.
    bool takeTypedTexts();
    void upload();
    void saveEdit();
    void showOwnerMenu();
    void deleteSet();
    void chooseCategory();
    void showTags();
    void choosePlace();
    void showDownloadMenu();
    void download(const char* notificationName);
    void vote(bool likes);
    /// Back to the screen under this one, closing whatever has been opened over it.
    void goBack();
    /// The completions of a write, which they mark as under way until the outcome, so that the screen takes no
    /// input but the way back meanwhile and a double tap uploads one set. Either tells the outcome, with
    /// `storedNotice` once it is stored; a stored write then runs `storedAnyway` with the sets of the answer, which
    /// must not need the screen, and, while the screen listens, `stored`. A refusal leaves the screen as it is.
    ZRNWriteCompletion whenStored(std::string storedNotice, std::function<void(ZRNItemDetailController&)> stored,
                                  std::function<void(const RefVector<ZRNItemData>&)> storedAnyway = nullptr);
    /// The same for a write after which the community closes with this notice.
    ZRNWriteCompletion closeWhenStored(std::string notice);

    ZRNItemDetailType type_ = ZRNItemDetailType::View;
    RefPtr<ZRNItemData> itemData_;
    /// They reach `itemData_` only when an edit is saved.
    RefVector<ZRNItemDetailData> entries_;
    std::function<void(int)> voteHandler_;
    ZRCTextField* titleTextField_ = nullptr;
    ZRCTextField* descriptionTextField_ = nullptr;
    ZRCButton* categoryButton_ = nullptr;
};

}  // namespace community
