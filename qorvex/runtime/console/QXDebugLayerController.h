#pragma once

#include <string>
#include <vector>

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/text/QVTextField.h"

namespace qorvex {

/// What a screen, a section or a row of the console is. A row leads to the screen of its own kind.
enum class QXDebugLayerKind {
    DebugSection = 0,
    LogSection = 1,
    UISection = 2,
    SettingSection = 3,
    OnlySection = 4,
    MainMenu = 9,
    Detail = 10,
    Actions = 11,
    UserValues = 12,
    AllLog = 13,
    DebuggingLog = 14,
    ErrorLog = 15,
    WarningsLog = 16,
    InformationLog = 17,
    VerboseLog = 18,
    TraceLog = 19,
    LogSetting = 20,
    SaveLog = 21,
    FontSize = 22,
    UISetting = 23,
    Setting = 24,
};

/// One screen of the debug console: a table, or the whole of one log line.
class QXDebugLayerController : public QVLayerController,
                               public QVTableLayerDataSource,
                               public QVTableLayerDelegate,
                               public QVTextFieldDelegate {
    QX_CLASS(QXDebugLayerController, QVLayerController)

public:
    using Kind = QXDebugLayerKind;

    static std::string geTypeTitle(Kind kind);

    ~QXDebugLayerController() override;

    using Super::init;
    /// Takes a snapshot: what is logged or registered later shows only in a new screen.
    virtual QXDebugLayerController* init(Kind kind);

    /// The text of a detail screen. Set it before the screen is shown.
    virtual std::string getDescriptionString() const { return description_; }
    virtual void setDescriptionString(const std::string& text) { description_ = text; }

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

    long numberOfSectionsInTableLayer(QVTableLayer* table) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

    bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) override;

private:
    struct Row {
        Kind kind;
        /// A title, an action's name, a debug value's key or a log line.
        std::string text;
        std::string placeholder = {};
    };

    struct Section {
        Kind kind;
        std::vector<Row> rows;
    };

    static Section menuSection(Kind kind, std::initializer_list<Kind> rowKinds);
    static std::vector<Section> sectionsOf(Kind kind);

    void addDetail(const Rect& frame);
    void addTable(const Rect& frame);

    const Section* sectionAt(long section) const;
    const Row* rowAt(const QXIndexPath* path) const;
    const Row* rowOf(Ref* control) const;

    QVTableLayerCell* createCell(const std::string& identifier, Size size);
    void addSettingButton(QVTableLayerCell* cell, Size cellSize);
    void addValueField(QVTableLayerCell* cell, Size cellSize);
    void fillCell(QVTableLayerCell* cell, QXIndexPath* path, const Row& row) const;

    void push(Kind kind, const std::string& title, const std::string& description = {});

    Kind kind_ = Kind::DebugSection;
    std::string description_;
    std::vector<Section> sections_;
    RefPtr<QVTableLayer> table_;
};

}  // namespace qorvex
