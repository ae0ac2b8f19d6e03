// Paints and edits the cells of a TStringGrid.
#pragma once

#include <QStyledItemDelegate>

namespace forms {

class TStringGrid;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellDelegate(TStringGrid& grid);

    // Fixed cells in the button face with raised edges, value cells in the
    // window colour; each text on one line, 2 pixels in from the top left.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The editor covers the cell and draws its text where the cell draws it,
    // so that the text does not move when editing starts.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // Escape keeps what was typed; Tab leaves the grid instead of editing the
    // next cell.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void Finish(QWidget* editor);

    TStringGrid& grid_;
};

}  // namespace forms
