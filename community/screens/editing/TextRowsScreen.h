#pragma once

#include <string>

#include "community/screens/CommunityScreen.h"
#include "qorvex/ui/text/QVTextField.h"

namespace community {

/// A screen whose rows are texts, either to be read, or to be renamed, deleted and added to.
class TextRowsScreen : public CommunityScreen, public QVTextFieldDelegate {
    QX_KIND(TextRowsScreen, CommunityScreen)

public:
    /// Handles the "+" and the "X" buttons.
    void buttonTapped(Ref* sender) override;
    bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

protected:
    /// The tags of the controls, which must differ from those of the subclass's own buttons.
    struct RowTags {
        int addButton;
        int deleteButton;
        int textField;
    };

    explicit TextRowsScreen(RowTags tags) : rowTags_(tags) {}

    /// Makes the table, with "+" as its footer if the rows are editable. The caller adds it.
    QVTableLayer* makeRowsTable(const Rect& frame);

    // The rows. Only rows that exist are asked for.
    virtual bool areRowsEditable() const = 0;
    virtual size_t rowCount() const = 0;
    virtual std::string rowText(size_t row) const = 0;
    virtual void setRowText(size_t row, const std::string& text) = 0;
    virtual void appendRow() = 0;
    virtual void removeRow(size_t row) = 0;

private:
    QVLayer* makeAddFooter(float width);
    QVTableLayerCell* dequeueEditableCell();

    RowTags rowTags_;
};

}  // namespace community
