#include "forms/controls/grid_cell_delegate.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "forms/controls/edit_paste.h"

namespace forms {
namespace {

constexpr int kTextInset = 2;

// A line edit draws its text this far in from its contents' left edge and,
// aligned to the top, below their top edge.
constexpr int kLineEditHorizontalMargin = 2;
constexpr int kLineEditVerticalMargin = 1;

}  // namespace

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect cell = option.rect;
    const QPalette& palette = option.palette;
    painter->save();
    painter->setClipRect(cell);
    QColor textColour;
    // The fixed cells are the ones that take no selection.
    if (!(index.flags() & Qt::ItemIsSelectable)) {
        painter->fillRect(cell, palette.brush(QPalette::Active, QPalette::Button));
        qDrawShadePanel(painter, cell, palette, /*sunken=*/false, /*lineWidth=*/1);
        textColour = palette.color(QPalette::Active, QPalette::ButtonText);
    } else {
        // The current cell is shown as a focus frame while the grid has the
        // focus (the view then gives it the focus state), and highlighted like
        // the rest of the selection when not.
        const bool focused = (option.state & QStyle::State_HasFocus) != 0;
        const bool highlighted = (option.state & QStyle::State_Selected) && !focused;
        const QPalette::ColorRole back = highlighted ? QPalette::Highlight : QPalette::Base;
        painter->fillRect(cell, palette.brush(QPalette::Active, back));
        textColour = palette.color(QPalette::Active,
                                   highlighted ? QPalette::HighlightedText : QPalette::Text);
        if (focused) {
            painter->setPen(QPen(palette.color(QPalette::Active, QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    painter->setPen(textColour);
    painter->setFont(option.font);
    painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The edit adds its own margins to these: 0 + 2 across and 1 + 1 down both give the 2
        // pixels that paint uses.
        edit->setTextMargins(kTextInset - kLineEditHorizontalMargin,
                             kTextInset - kLineEditVerticalMargin, 0, 0);
        PasteWithoutWaiting(*edit);
    }
    return editor;
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& /*index*/) const {
    editor->setGeometry(option.rect);
}

void GridCellDelegate::Finish(QWidget* editor, EndEditHint hint) {
    emit commitData(editor);
    emit closeEditor(editor, hint);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            Finish(editor, NoHint);
            return true;
        }
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            Finish(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace forms
