#include "ui/fpSpread.h"

#include "ui/FormRuntime.h"
#include "ui/frm_MSG_001.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QScrollerProperties>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

constexpr QRgb kHeaderBack = Palette::HeaderBack;
constexpr QRgb kHeaderText = Palette::HeaderText;
constexpr QRgb kGridLine = Palette::GridLine;
constexpr QRgb kHeaderDark = Palette::HeaderDark;
constexpr QRgb kSelection = 0xff9cb4f0;

// Grid lines of every grid in the terminal's colour, and scroll bars a finger can hold: the bar
// and its arrows as wide as a fingertip.
class SpreadStyleProxy : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *ret) const override
    {
        if (hint == SH_Table_GridLineColor) return int(kGridLine);
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *opt, const QWidget *w) const override
    {
        if (metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin) return fpSpread::kScrollBarPx;
        return QProxyStyle::pixelMetric(metric, opt, w);
    }
};

QColor blend(QRgb a, QRgb b, double t)
{
    const QColor x = QColor::fromRgb(a), y = QColor::fromRgb(b);
    return QColor(int(x.red() * (1 - t) + y.red() * t), int(x.green() * (1 - t) + y.green() * t),
                  int(x.blue() * (1 - t) + y.blue() * t));
}

// Key codes as the screens' key handlers know them.
int keyCodeOf(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Delete: return KeyCode::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Backspace: return KeyCode::Back;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_Space: return KeyCode::Space;
    default:
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return KeyCode::F1 + (e->key() - Qt::Key_F1);
        return e->key() < 0x80 ? e->key() : KeyCode::None;
    }
}

int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

// ---- headers ----

// Column header with several header rows and spans across columns and rows.
class SpreadHeader : public QHeaderView {
public:
    explicit SpreadHeader(fpSpread *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignCenter);
    }
    struct Span {
        int col, row, cols, rows;
    };
    QVector<Span> spans;

    int rowHeight(int hr) const
    {
        // Never lower than its font and its longest header need (two-line headers show whole).
        int lines = 1;
        const SpreadModel *m = m_grid->sheet();
        for (int c = 1; c <= m->maxCols(); ++c)
            lines = qMax(lines, int(m->headerText(c, hr).count(QLatin1Char('\n'))) + 1);
        const int needed = lines * QFontMetrics(m_grid->headerFont(hr)).height() + 6;
        const auto &h = m_grid->m_headerHeights;
        const int set = hr < h.size() && h[hr] >= 0 ? m_grid->heightPx(h[hr]) : m_grid->heightPx(12);
        return qMax(set, needed);
    }
    static QRect textBox(const QRect &cell) { return cell.adjusted(2, 1, -2, -1); }
    int totalHeight() const
    {
        int t = 0;
        for (int i = 0; i < m_grid->sheet()->colHeaderRows(); ++i) t += rowHeight(i);
        return t;
    }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(totalHeight());
        return s;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), Qt::white); // beyond the last column
        const SpreadModel *m = m_grid->sheet();
        const int nrows = m->colHeaderRows();
        QVector<int> y(nrows + 1, 0);
        for (int i = 0; i < nrows; ++i) y[i + 1] = y[i] + rowHeight(i);
        auto covered = [&](int c, int hr) {
            for (const Span &s : spans)
                if (c >= s.col && c < s.col + s.cols && hr >= s.row && hr < s.row + s.rows) return true;
            return false;
        };
        auto cellRect = [&](int c1, int c2, int r1, int r2) -> QRect {
            int x1 = INT_MAX, x2 = INT_MIN;
            for (int c = c1; c <= c2 && c <= m->maxCols(); ++c) {
                if (isSectionHidden(c - 1) || sectionSize(c - 1) <= 0) continue;
                const int x = sectionViewportPosition(c - 1);
                x1 = qMin(x1, x);
                x2 = qMax(x2, x + sectionSize(c - 1));
            }
            if (x1 == INT_MAX) return {};
            return QRect(QPoint(x1, y[qBound(0, r1, nrows)]), QPoint(x2 - 1, y[qBound(0, r2 + 1, nrows)] - 1));
        };
        auto draw = [&](const QRect &r, const QString &text, int hr) {
            if (!r.isValid() || r.right() < 0 || r.left() > viewport()->width()) return;
            p.fillRect(r, QColor::fromRgb(kHeaderBack));
            p.setPen(QColor::fromRgb(kHeaderDark));
            p.drawLine(r.topRight(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.setPen(QColor::fromRgb(kHeaderText));
            const QRect box = textBox(r);
            const fpSpread::FittedText fitted = fpSpread::fitHeaderText(m_grid->headerFont(hr), text, box.size());
            p.setFont(fitted.font);
            p.drawText(box, Qt::AlignCenter, fitted.text);
        };
        for (int hr = 0; hr < nrows; ++hr)
            for (int c = 1; c <= m->maxCols(); ++c)
                if (!covered(c, hr)) draw(cellRect(c, c, hr, hr), m->headerText(c, hr), hr);
        for (const Span &s : spans)
            draw(cellRect(s.col, s.col + s.cols - 1, s.row, s.row + s.rows - 1), m->headerText(s.col, s.row), s.row);
    }

private:
    fpSpread *m_grid;
};

// Row-header column: the row marks, in the header colours.
class SpreadRowHeader : public QHeaderView {
public:
    explicit SpreadRowHeader(fpSpread *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setWidth(m_grid->widthPx(m_grid->m_rowHeaderWidth));
        return s;
    }
protected:
    void paintSection(QPainter *p, const QRect &r, int logical) const override
    {
        p->save();
        p->fillRect(r, QColor::fromRgb(kHeaderBack));
        p->setPen(QColor::fromRgb(kHeaderDark));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->setPen(QColor::fromRgb(kHeaderText));
        const QString mark = m_grid->sheet()->value(0, logical + 1).toString();
        const QFont f = m_grid->m_rowHeaderFont.family().isEmpty() ? m_grid->font() : m_grid->m_rowHeaderFont;
        const QFont drawn = markFont(f, m_grid->cellFont(), mark, r.size());
        if (!mark.isEmpty() && !mark.at(0).isLetterOrNumber()) {
            drawSolidSign(p, r, drawn, mark);
        } else {
            p->setFont(drawn);
            p->drawText(r, Qt::AlignCenter, mark);
        }
        p->restore();
    }
private:
    // A sign filled within its outline, in the header text's colour: "☞" is drawn hollow in every
    // face, and its thin strokes alone read far paler than the header's text.
    static void drawSolidSign(QPainter *p, const QRect &r, const QFont &f, const QString &mark)
    {
        QPainterPath glyph;
        glyph.addText(0, 0, f, mark);
        glyph.translate(QPointF(r.center()) + QPointF(0.5, 0.5) - glyph.boundingRect().center());
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromRgb(kHeaderText));
        for (const QPolygonF &outline : glyph.toSubpathPolygons()) p->drawPolygon(outline);
    }
    // A mark is drawn in the row marks' font, whole inside its cell. A sign ("☞", "▶", "√") is
    // drawn at the grid font's size in a face whose signs are full height: the Korean faces draw
    // "☞" as a thin half-height sign. Without such a face the grid font's own sign is drawn.
    static QFont markFont(const QFont &f, const QFont &cells, const QString &mark, const QSize &cell)
    {
        const QSize room = cell - QSize(4, 4);
        if (mark.isEmpty() || mark.at(0).isLetterOrNumber()) return fpSpread::fitText(f, mark, room);
        QFont sign = cells;
        sign.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol")}
                         + cells.families());
        return fpSpread::fitText(sign, mark, room);
    }
    fpSpread *m_grid;
};

// ---- delegate ----

class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(fpSpread *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override
    {
        const SpreadModel *m = m_grid->sheet();
        const int col = idx.column() + 1, row = idx.row() + 1;
        const SpreadStyle s = m->style(col, row);
        const bool selected = opt.state & QStyle::State_Selected;
        const QRect r = opt.rect;
        p->save();
        p->fillRect(r, selected ? blend(s.back, kSelection, 0.45) : QColor::fromRgb(s.back));
        switch (s.type) {
        case SpreadType::Button: {
            QStyleOptionButton b;
            b.rect = r.adjusted(2, 2, -2, -2);
            b.text = s.buttonText;
            b.state = QStyle::State_Raised | (s.lock ? QStyle::State_None : QStyle::State_Enabled);
            if (m_pressed == idx) b.state |= QStyle::State_Sunken;
            b.fontMetrics = QFontMetrics(m_grid->font());
            p->setFont(m_grid->font());
            m_grid->style()->drawControl(QStyle::CE_PushButton, &b, p, m_grid);
            break;
        }
        case SpreadType::Check: {
            QStyleOptionButton b;
            const int side = qMin(r.height(), r.width()) - 6;
            const int sz = qBound(12, side, 24);
            b.rect = QRect(0, 0, sz, sz);
            b.rect.moveCenter(r.center());
            b.state = (m->valueText(col, row) == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off)
                      | (s.lock ? QStyle::State_None : QStyle::State_Enabled);
            m_grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, m_grid);
            break;
        }
        default: {
            const QPixmap pic = m->picture(col, row);
            if (!pic.isNull()) {
                p->drawPixmap(r, pic);
                break;
            }
            const QString text = m->text(col, row);
            if (!text.isEmpty()) {
                p->setPen(QColor::fromRgb(s.fore));
                int flags = int(spreadAlignment(s.halign, s.valign));
                if (s.multiLine || text.contains(QLatin1Char('\n'))) flags |= Qt::TextWordWrap;
                const QRect box = r.adjusted(2, 1, -2, -1);
                QFont f = fpSpread::readable(m_grid->font());
                QString shown = text;
                // A single line a little wider than its narrow column is drawn condensed, so a date
                // or a status stays readable on the touch screen instead of being cut.
                // Condensed further than that it is no longer read, so it is drawn smaller as well,
                // down to the least readable size; what is still too wide then is cut with "…".
                if (!(flags & Qt::TextWordWrap) && box.width() > 0) {
                    const int w = QFontMetrics(f).horizontalAdvance(text);
                    if (w > box.width()) f.setStretch(qMax(60, box.width() * 100 / w));
                    if (QFontMetrics(f).horizontalAdvance(text) > box.width())
                        f = fpSpread::fitText(f, text, QSize(box.width(), 1 << 20));
                    shown = fpSpread::cutToWidth(f, text, box.width());
                }
                p->setFont(f);
                p->drawText(box, flags, shown);
            }
            if (s.type == SpreadType::Combo && !s.lock) {
                const int w = qMin(16, r.width() / 3);
                QStyleOption o;
                o.rect = QRect(r.right() - w, r.top(), w, r.height());
                o.state = QStyle::State_Enabled;
                o.palette = m_grid->palette();
                m_grid->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &o, p, m_grid);
            }
        }
        }
        if ((opt.state & QStyle::State_HasFocus) && m_grid->operationMode() != SpreadMode::Row) {
            p->setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &idx) const override
    {
        const SpreadModel *m = m_grid->sheet();
        const SpreadStyle s = m->style(idx.column() + 1, idx.row() + 1);
        if (s.type == SpreadType::Combo) {
            auto *cb = new QComboBox(parent);
            cb->addItems(s.comboList);
            cb->setFont(m_grid->font());
            // A drop-down width set for the cell: the list is that wide (grid units), and never
            // narrower than its widest item; otherwise it takes the cell's width.
            if (s.comboWidth > 0) {
                const int items = cb->view()->sizeHintForColumn(0) + 2 * cb->view()->frameWidth();
                cb->view()->setMinimumWidth(qMax(m_grid->widthPx(s.comboWidth), items));
            }
            return cb;
        }
        auto *le = new QLineEdit(parent);
        le->setFrame(false);
        le->setFont(m_grid->font());
        le->setAlignment(spreadAlignment(s.halign));
        QPalette pal = le->palette();
        pal.setColor(QPalette::Base, QColor::fromRgb(s.back));
        pal.setColor(QPalette::Text, QColor::fromRgb(s.fore));
        le->setPalette(pal);
        // A number cell takes every key: what was typed is judged whole when the cell is left.
        if (s.type == SpreadType::Edit && s.maxLength > 0) le->setMaxLength(s.maxLength);
        return le;
    }

    void setEditorData(QWidget *editor, const QModelIndex &idx) const override
    {
        const QString t = idx.data(Qt::EditRole).toString();
        if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            const int i = cb->findText(t);
            if (i >= 0) cb->setCurrentIndex(i);
        } else if (auto *le = qobject_cast<QLineEdit *>(editor)) {
            le->setText(t);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &idx) const override
    {
        // A notice shown meanwhile (a refusal here, or a screen's own from its Change handler)
        // takes the focus from the editor, which would commit the same text again.
        if (m_committing) return;
        QString t;
        if (auto *cb = qobject_cast<QComboBox *>(editor))
            t = cb->currentText();
        else if (auto *le = qobject_cast<QLineEdit *>(editor))
            t = le->text();
        const QString before = idx.data(Qt::EditRole).toString();
        if (t == before) return;
        m_committing = true;
        const auto done = qScopeGuard([this] { m_committing = false; });
        const int col = idx.column() + 1, row = idx.row() + 1;
        const int type = m_grid->sheet()->style(col, row).type;
        if (type != SpreadType::Number && type != SpreadType::Currency) {
            if (model->setData(idx, t, Qt::EditRole)) m_grid->emitChange(col, row);
            return;
        }
        QString refused = m_grid->entryRefusal(col, row, t);
        if (refused.isEmpty()) {
            if (model->setData(idx, t, Qt::EditRole)) {
                m_grid->emitChange(col, row);
                return;
            }
            refused = fpSpread::notTakenNotice(t);
        }
        frm_MSG_001::showMessage(refused);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opt, const QModelIndex &) const override
    {
        editor->setGeometry(opt.rect);
    }

    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &opt,
                     const QModelIndex &idx) override
    {
        const int col = idx.column() + 1, row = idx.row() + 1;
        const SpreadStyle s = m_grid->sheet()->style(col, row);
        if (s.lock || m_grid->operationMode() == SpreadMode::ReadOnly) return false;
        if (s.type == SpreadType::Button) {
            if (e->type() == QEvent::MouseButtonPress) {
                m_pressed = idx;
                m_grid->viewport()->update(opt.rect);
                m_grid->emitButton(col, row, 1);
                return false;
            }
            if (e->type() == QEvent::MouseButtonRelease && m_pressed.isValid()) {
                const bool same = m_pressed == idx;
                m_pressed = QPersistentModelIndex();
                m_grid->viewport()->update();
                if (same) m_grid->emitButton(col, row, 0);
                return false;
            }
        } else if (s.type == SpreadType::Check) {
            const bool key = e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space;
            if (e->type() == QEvent::MouseButtonRelease || key) {
                const bool on = m_grid->sheet()->valueText(col, row) == QLatin1String("1");
                model->setData(idx, on ? 0 : 1, Qt::EditRole);
                m_grid->emitChange(col, row);
                m_grid->emitButton(col, row, on ? 0 : 1);
                return key;
            }
        }
        return false;
    }

    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            auto *w = qobject_cast<QWidget *>(obj);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w) {
                // Enter commits and moves the active cell down.
                // A notice shown while committing may close the editor already.
                const QPointer<QWidget> alive(w);
                emit commitData(w);
                if (alive) emit closeEditor(w, NoHint);
                QPointer<fpSpread> g(m_grid);
                QTimer::singleShot(0, m_grid, [g] {
                    if (g && g->activeRow() < g->maxRows()) g->setActiveCell(g->activeCol(), g->activeRow() + 1);
                });
                return true;
            }
            if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && qobject_cast<QLineEdit *>(obj))
                return true; // the arrow keys stay in the editor
        }
        return QStyledItemDelegate::eventFilter(obj, e);
    }

private:
    fpSpread *m_grid;
    mutable QPersistentModelIndex m_pressed;
    mutable bool m_committing = false;
};

// ---- the grid ----

namespace {

// Covers the row the scroll area would cut in half at the bottom of the view, in the sheet's
// white; a tap on it reaches no cell.
class RowCut : public QWidget {
public:
    explicit RowCut(QWidget *grid) : QWidget(grid)
    {
        setObjectName(QStringLiteral("rowCut"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
};

} // namespace

fpSpread::fpSpread(QWidget *parent) : QTableView(parent)
{
    m_model = new SpreadModel(this);
    setModel(m_model);
    m_header = new SpreadHeader(this);
    setHorizontalHeader(m_header);
    setVerticalHeader(new SpreadRowHeader(this));
    setItemDelegate(new SpreadDelegate(this));
    auto *st = new SpreadStyleProxy;
    st->setParent(this);
    setStyle(st);
    // A widget's style is not its children's: the bars take it themselves.
    verticalScrollBar()->setStyle(st);
    horizontalScrollBar()->setStyle(st);
    setCellFont(formFont(QStringLiteral("arial"), 9));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultSectionSize(heightPx(m_rowHeight));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the top row in view is always whole
    m_rowCut = new RowCut(this);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The corner above the row marks in the header colours.
    if (auto *corner = findChild<QAbstractButton *>()) corner->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    connect(m_model, &QAbstractItemModel::modelReset, this, &fpSpread::applyGeometry);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int r = first; r <= last; ++r) applyRowGeometry(r + 1);
        followMerges();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &fpSpread::followMerges);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &fpSpread::followMerges);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int c = first; c <= last; ++c) {
            const SpreadColumn *col = m_model->colAt(c + 1);
            horizontalHeader()->resizeSection(c, widthPx(col ? col->width : 10));
        }
    });
    connect(m_model, &SpreadModel::headerChanged, this, [this] {
        updateGeometries();
        m_header->viewport()->update();
    });
    // Whole columns are selected only from their header; any other selection clears that.
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this] { m_wholeCols = true; });
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this] { m_wholeCols = false; });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { emit Click(logical + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) { emit Click(0, logical + 1); });
}

fpSpread::~fpSpread() = default;

QRect fpSpread::cellScreenRect(int col, int row) const
{
    const QRect r = visualRect(m_model->index(row - 1, col - 1));
    if (!r.isValid() || !viewport()->rect().intersects(r)) return {};
    return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
}

QRect fpSpread::rowCut() const { return m_rowCut && !m_rowCut->isHidden() ? m_rowCut->geometry() : QRect(); }

void fpSpread::updateRowCut()
{
    if (!m_rowCut) return;
    const QRect view = viewport()->geometry();
    int cut = 0;
    const int last = rowAt(view.height() - 1);
    if (last >= 0) {
        const int top = rowViewportPosition(last);
        // A row taller than the whole view stays as it is: covering it would leave nothing.
        if (top > 0 && top + rowHeight(last) > view.height()) cut = view.height() - top;
    }
    if (cut <= 0) {
        m_rowCut->hide();
        return;
    }
    // Over the row marks as well, so the cut row's mark goes with it.
    const int left = verticalHeader()->isVisible() ? verticalHeader()->geometry().left() : view.left();
    m_rowCut->setGeometry(QRect(QPoint(left, view.bottom() - cut + 1), QPoint(view.right(), view.bottom())));
    m_rowCut->show();
    m_rowCut->raise();
}

void fpSpread::updateGeometries()
{
    QTableView::updateGeometries();
    updateRowCut();
}

void fpSpread::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    updateRowCut();
}

QFont fpSpread::readable(const QFont &f)
{
    if (QFontInfo(f).pixelSize() >= kLeastTextPx) return f;
    QFont g = f;
    g.setPixelSize(kLeastTextPx);
    return g;
}

QFont fpSpread::fitText(const QFont &f, const QString &text, const QSize &box)
{
    QFont g = readable(f);
    const bool pixels = g.pixelSize() > 0;
    double size = pixels ? g.pixelSize() : g.pointSizeF();
    while (!fitsIn(g, text, box)) {
        size -= pixels ? 1 : 0.5;
        QFont smaller = g;
        if (pixels)
            smaller.setPixelSize(int(size));
        else
            smaller.setPointSizeF(size);
        if (size <= 0 || QFontInfo(smaller).pixelSize() < kLeastTextPx) break;
        g = smaller;
    }
    return g;
}

QString fpSpread::cutToWidth(const QFont &f, const QString &text, int width)
{
    const QFontMetrics fm(f);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (fm.horizontalAdvance(l) > width) l = fm.elidedText(l, Qt::ElideRight, qMax(0, width));
    return lines.join(QLatin1Char('\n'));
}

fpSpread::FittedText fpSpread::fitHeaderText(const QFont &f, const QString &text, const QSize &box)
{
    FittedText best = fitWrapped(f, text, box);
    best.text = cutToWidth(best.font, best.text, box.width());
    return best;
}

fpSpread::FittedText fpSpread::fitWrapped(const QFont &f, const QString &text, const QSize &box)
{
    const QFont oneLine = fitText(f, text, box);
    if (fitsIn(oneLine, text, box) && (oneLine == readable(f) || text.contains(QLatin1Char('\n'))))
        return {text, oneLine};
    if (text.contains(QLatin1Char('\n')) || text.size() < 2) return {text, oneLine};
    // Break at the blank nearest the middle; without one, a Korean word of four or more syllables
    // between its middle syllables (작업/인원), never a shorter word or Latin letters.
    const int middle = text.size() / 2;
    int at = -1;
    for (int i = 1; i < text.size() - 1; ++i)
        if (text.at(i) == QLatin1Char(' ') && (at < 0 || qAbs(i - middle) < qAbs(at - middle))) at = i;
    QString wrapped;
    if (at > 0) {
        wrapped = text.left(at).trimmed() + QLatin1Char('\n') + text.mid(at + 1).trimmed();
    } else if (text.size() >= 4 && text.at(middle - 1).script() == QChar::Script_Hangul
               && text.at(middle).script() == QChar::Script_Hangul) {
        wrapped = text.left(middle) + QLatin1Char('\n') + text.mid(middle);
    } else {
        return {text, oneLine};
    }
    const QFont twoLines = fitText(f, wrapped, box);
    const bool oneFits = fitsIn(oneLine, text, box), twoFit = fitsIn(twoLines, wrapped, box);
    const bool larger = QFontInfo(twoLines).pixelSize() > QFontInfo(oneLine).pixelSize();
    // The two lines when they fit and one line does not, or fit at a larger size; when neither
    // fits, the two lines if both show whole in height (each is then cut shorter than one line).
    if (twoFit && (!oneFits || larger)) return {wrapped, twoLines};
    if (!oneFits && !twoFit && QFontMetrics(twoLines).height() * 2 <= box.height()) return {wrapped, twoLines};
    return {text, oneLine};
}

bool fpSpread::fitsIn(const QFont &f, const QString &text, const QSize &box)
{
    const QFontMetrics fm(f);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (fm.height() * lines.size() > box.height()) return false;
    for (const QString &l : lines)
        if (fm.horizontalAdvance(l) > box.width()) return false;
    return true;
}

fpSpread::FittedText fpSpread::headerCellFit(int col, int headerRow) const
{
    const QRect cell(0, 0, horizontalHeader()->sectionSize(col - 1), m_header->rowHeight(headerRow));
    return fitHeaderText(headerFont(headerRow), m_model->headerText(col, headerRow),
                         SpreadHeader::textBox(cell).size());
}

QFont fpSpread::headerCellFont(int col, int headerRow) const { return headerCellFit(col, headerRow).font; }

QString fpSpread::headerCellText(int col, int headerRow) const { return headerCellFit(col, headerRow).text; }

int fpSpread::widthPx(double units) const
{
    // One width unit is about one character of the sheet's standard font; at 6.25 pixels the
    // board's columns and its finger-wide scroll bar fill its full width without a horizontal bar.
    return qMax(0, qRound(units * 6.25));
}

int fpSpread::heightPx(double units) const
{
    // Row heights are in points.
    return qMax(1, qRound(units * 96.0 / 72.0));
}

int fpSpread::maxRows() const { return m_model->maxRows(); }
void fpSpread::setMaxRows(int n) { m_model->setMaxRows(n); }
int fpSpread::maxCols() const { return m_model->maxCols(); }
void fpSpread::setMaxCols(int n) { m_model->setMaxCols(n); }

int fpSpread::activeRow() const
{
    if (maxRows() == 0 || maxCols() == 0) return 0;
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : qBound(1, m_activeRow, maxRows());
}

int fpSpread::activeCol() const
{
    if (maxRows() == 0 || maxCols() == 0) return 0;
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : qBound(1, m_activeCol, maxCols());
}

void fpSpread::setActiveCell(int col, int row)
{
    m_wholeCols = false;
    m_activeCol = qMax(1, col);
    m_activeRow = qMax(1, row);
    if (row >= 1 && row <= maxRows() && col >= 1 && col <= maxCols()) {
        const QModelIndex i = m_model->index(row - 1, col - 1);
        selectionModel()->setCurrentIndex(i, m_opMode >= SpreadMode::Row
                                                 ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                 : QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    }
}

bool fpSpread::editMode() const { return state() == QAbstractItemView::EditingState; }

void fpSpread::setEditMode(bool on)
{
    const QModelIndex i = currentIndex();
    if (on) {
        if (i.isValid() && !editMode()) QTableView::edit(i, QAbstractItemView::AllEditTriggers, nullptr);
    } else if (editMode()) {
        // Closing through the delegate commits what was typed.
        if (QWidget *ed = focusWidget(); ed && ed != this && isAncestorOf(ed)) {
            commitData(ed);
            closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
    }
}

QList<int> fpSpread::selectedRows() const
{
    QList<int> rows;
    const QItemSelectionModel *sm = selectionModel();
    if (sm && sm->hasSelection()) {
        if (m_wholeCols) return rows;
        for (const QItemSelectionRange &r : sm->selection())
            for (int row = r.top() + 1; row <= r.bottom() + 1; ++row) rows << row;
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    }
    if (activeRow() >= 1) rows << activeRow();
    return rows;
}

QString fpSpread::text(int col, int row) const
{
    if (SpreadHeaderRow::contains(row)) return m_model->headerText(col, SpreadHeaderRow::index(row));
    return m_model->text(col, row);
}

QVariant fpSpread::value(int col, int row) const
{
    if (SpreadHeaderRow::contains(row)) return m_model->headerText(col, SpreadHeaderRow::index(row));
    return m_model->value(col, row);
}

QString fpSpread::valueText(int col, int row) const
{
    if (SpreadHeaderRow::contains(row)) return m_model->headerText(col, SpreadHeaderRow::index(row));
    return m_model->valueText(col, row);
}

void fpSpread::setText(int col, int row, const QString &t)
{
    if (SpreadHeaderRow::contains(row)) {
        m_model->setHeaderText(col, SpreadHeaderRow::index(row), t);
        return;
    }
    m_model->setText(col, row, t);
}

void fpSpread::setValue(int col, int row, const QVariant &v)
{
    if (SpreadHeaderRow::contains(row)) {
        m_model->setHeaderText(col, SpreadHeaderRow::index(row), v.toString());
        return;
    }
    m_model->setValue(col, row, v);
}

int fpSpread::colFromId(const QString &id) const { return m_model->colFromId(id); }

QString fpSpread::colId(int col) const
{
    const SpreadColumn *c = m_model->colAt(col);
    return c ? c->id : QString();
}

void fpSpread::setColWidth(int col, double units)
{
    if (col == 0) {
        setRowHeaderWidth(units);
        return;
    }
    const int c1 = col == -1 ? 1 : col, c2 = col == -1 ? maxCols() : col;
    for (int c = c1; c <= c2; ++c) {
        SpreadColumn *sc = m_model->colAt(c);
        if (!sc) continue;
        sc->width = units;
        horizontalHeader()->resizeSection(c - 1, widthPx(units));
    }
}

double fpSpread::colWidth(int col) const
{
    if (col == 0) return m_rowHeaderWidth;
    const SpreadColumn *c = m_model->colAt(col);
    return c ? c->width : 0;
}

void fpSpread::setRowHeight(int row, double units)
{
    if (row == -1) {
        m_rowHeight = units;
        verticalHeader()->setDefaultSectionSize(heightPx(units));
        for (int r = 1; r <= maxRows(); ++r) {
            m_model->rowAt(r)->height = -1;
            verticalHeader()->resizeSection(r - 1, heightPx(units));
        }
        return;
    }
    if (SpreadRow *r = m_model->rowAt(row)) {
        r->height = units;
        verticalHeader()->resizeSection(row - 1, heightPx(units));
    }
}

void fpSpread::setHeaderRowHeight(int headerRow, double units)
{
    if (headerRow < 0) return;
    while (m_headerHeights.size() <= headerRow) m_headerHeights << -1;
    m_headerHeights[headerRow] = units;
    updateGeometries();
    m_header->viewport()->update();
}

void fpSpread::setRowHeaderWidth(double units)
{
    m_rowHeaderWidth = units;
    updateGeometries();
}

void fpSpread::setColHidden(int col, bool hidden)
{
    if (SpreadColumn *c = m_model->colAt(col)) {
        c->hidden = hidden;
        setColumnHidden(col - 1, hidden);
    } else if (col == 0) {
        verticalHeader()->setVisible(!hidden);
    }
}

bool fpSpread::colHidden(int col) const
{
    const SpreadColumn *c = m_model->colAt(col);
    return c ? c->hidden : false;
}

void fpSpread::setRowHiddenAt(int row, bool hidden)
{
    if (SpreadRow *r = m_model->rowAt(row)) {
        r->hidden = hidden;
        QTableView::setRowHidden(row - 1, hidden);
    }
}

bool fpSpread::rowHiddenAt(int row) const
{
    const SpreadRow *r = m_model->rowAt(row);
    return r ? r->hidden : false;
}

void fpSpread::setColHeaderRows(int n)
{
    m_model->setColHeaderRows(n);
    horizontalHeader()->setVisible(n > 0);
    updateGeometries();
}

int fpSpread::colHeaderRows() const { return m_model->colHeaderRows(); }

void fpSpread::addSpan(int col, int row, int numCols, int numRows)
{
    if (numCols < 1 || numRows < 1) return;
    if (SpreadHeaderRow::contains(row)) {
        m_header->spans.append({col, SpreadHeaderRow::index(row), numCols, numRows});
        m_header->viewport()->update();
        return;
    }
    m_spans.append({col, row, numCols, numRows});
    if (col >= 1 && row >= 1 && col <= maxCols() && row <= maxRows()) setSpan(row - 1, col - 1, numRows, numCols);
}

void fpSpread::setColMerge(int col, int policy)
{
    for (int c = col == -1 ? 1 : col; c <= (col == -1 ? maxCols() : col); ++c)
        if (SpreadColumn *sc = m_model->colAt(c)) sc->merge = policy;
    recomputeMerges();
}

// Kept by row number, so a policy set before the rows are there merges them once they are.
void fpSpread::setRowMerge(int row, int policy)
{
    if (row == -1) {
        m_rowMerge.clear();
        m_rowMergeAll = policy;
    } else if (row >= 1) {
        if (m_rowMerge.size() <= row) m_rowMerge.resize(row + 1, -1);
        m_rowMerge[row] = policy;
    }
    recomputeMerges();
}

int fpSpread::rowMerge(int row) const
{
    return row < m_rowMerge.size() && m_rowMerge[row] >= 0 ? m_rowMerge[row] : m_rowMergeAll;
}

bool fpSpread::hasMerges() const
{
    if (m_rowMergeAll != 0) return true;
    for (int row = 1; row < m_rowMerge.size(); ++row)
        if (m_rowMerge[row] > 0) return true;
    for (int c = 1; c <= maxCols(); ++c)
        if (m_model->colAt(c)->merge != 0) return true;
    return false;
}

// Merged cells follow what they hold: a write, a fill or a new row re-merges them, at once or,
// while drawing is suspended, when it is switched on again.
void fpSpread::followMerges()
{
    if (!hasMerges()) return;
    if (!m_redraw) {
        m_mergesDirty = true;
        return;
    }
    recomputeMerges();
}

// Equal neighbours shown as one cell: columns merge downwards, rows across. Restricted merging
// (2) in a column follows the runs of the merged column to its left.
void fpSpread::recomputeMerges()
{
    m_mergesDirty = false;
    clearSpans();
    for (const Span &s : m_spans)
        if (s.col >= 1 && s.row >= 1 && s.col <= maxCols() && s.row <= maxRows())
            setSpan(s.row - 1, s.col - 1, s.rows, s.cols);
    QVector<int> runStart(maxRows() + 2, 0); // run boundaries of the previous merged column
    bool havePrev = false;
    for (int c = 1; c <= maxCols(); ++c) {
        const int policy = m_model->colAt(c)->merge;
        if (policy == 0) continue;
        QVector<int> starts(maxRows() + 2, 0);
        int r = 1;
        while (r <= maxRows()) {
            int e = r;
            const QString t = m_model->text(c, r);
            while (e + 1 <= maxRows() && m_model->text(c, e + 1) == t
                   && !(policy == 2 && havePrev && runStart[e + 1] == e + 1))
                ++e;
            starts[r] = r;
            if (e > r) setSpan(r - 1, c - 1, e - r + 1, 1);
            r = e + 1;
        }
        runStart = starts;
        havePrev = true;
    }
    for (int row = 1; row <= maxRows(); ++row) {
        if (rowMerge(row) == 0) continue;
        int c = 1;
        while (c <= maxCols()) {
            int e = c;
            const QString t = m_model->text(c, row);
            while (e + 1 <= maxCols() && m_model->text(e + 1, row) == t) ++e;
            if (e > c) setSpan(row - 1, c - 1, 1, e - c + 1);
            c = e + 1;
        }
    }
}

void fpSpread::setCellFont(const QFont &f)
{
    m_cellFont = f;
    setFont(f);
    verticalHeader()->setFont(f);
}

void fpSpread::setRowHeaderFont(const QFont &f)
{
    m_rowHeaderFont = f;
    verticalHeader()->viewport()->update();
}

void fpSpread::setEntryCheck(int col, EntryCheck check)
{
    if (check)
        m_entryChecks.insert(col, std::move(check));
    else
        m_entryChecks.remove(col);
}

QString fpSpread::notTakenNotice(const QString &typed)
{
    return QStringLiteral("%1은(는) 입력할 수 없는 값입니다.").arg(typed.trimmed());
}

QString fpSpread::entryRefusal(int col, int row, const QString &typed) const
{
    if (typed.trimmed().isEmpty()) return {};
    const QString value = m_model->typedValue(col, row, typed);
    if (const auto it = m_entryChecks.constFind(col); it != m_entryChecks.cend()) return (*it)(typed, value);
    const SpreadStyle s = m_model->style(col, row);
    double d = 0;
    if (!SpreadModel::parseNumber(value, &d) || d > s.maxValue || d < s.minValue) return notTakenNotice(typed);
    // No more decimals than the cell shows.
    QString fraction = value.section(QLatin1Char('.'), 1);
    if (value.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        const double scaled = d * std::pow(10.0, qBound(0, s.decPlaces, 15));
        if (std::fabs(scaled) < 1e15 && scaled != std::round(scaled)) return notTakenNotice(typed);
        return {};
    }
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    return fraction.size() > s.decPlaces ? notTakenNotice(typed) : QString();
}

void fpSpread::clearSheet()
{
    m_entryChecks.clear();
    m_model->clearAll();
    m_header->spans.clear();
    m_spans.clear();
    m_rowMerge.clear();
    m_rowMergeAll = 0;
    m_headerFonts.clear();
    m_headerHeights.clear();
    m_rowHeaderFont = QFont();
    clearSpans();
    horizontalHeader()->setVisible(true);
    updateGeometries();
}

void fpSpread::setHeaderFont(int headerRow, const QFont &f)
{
    if (headerRow < 0) return;
    while (m_headerFonts.size() <= headerRow) m_headerFonts << QFont();
    m_headerFonts[headerRow] = f;
    m_header->viewport()->update();
}

QFont fpSpread::headerFont(int headerRow) const
{
    QFont f = headerRow >= 0 && headerRow < m_headerFonts.size() && !m_headerFonts[headerRow].family().isEmpty()
                  ? m_headerFonts[headerRow]
                  : m_cellFont;
    // Follow the sizer when it scales the grid's own font.
    if (m_cellFont.pixelSize() > 0 && font().pixelSize() > 0 && f.pixelSize() > 0
        && font().pixelSize() != m_cellFont.pixelSize())
        f.setPixelSize(qMax(1, f.pixelSize() * font().pixelSize() / m_cellFont.pixelSize()));
    return f;
}

void fpSpread::setOperationMode(int mode)
{
    m_opMode = mode;
    switch (mode) {
    case SpreadMode::Row:
    case SpreadMode::SingleSelect:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case SpreadMode::MultiSelect:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::MultiSelection);
        break;
    case SpreadMode::ExtendedSelect:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    default:
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
}

void fpSpread::setUserResizeCol(bool on)
{
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void fpSpread::setUserColAction(int action) { m_userColAction = action; }

void fpSpread::setRedraw(bool on)
{
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on && m_mergesDirty) recomputeMerges();
    if (on) viewport()->update();
}

void fpSpread::applyGeometry()
{
    auto *hh = horizontalHeader();
    for (int c = 1; c <= maxCols(); ++c) {
        const SpreadColumn *col = m_model->colAt(c);
        hh->resizeSection(c - 1, widthPx(col->width));
        setColumnHidden(c - 1, col->hidden);
    }
    verticalHeader()->setDefaultSectionSize(heightPx(m_rowHeight));
    for (int r = 1; r <= maxRows(); ++r) {
        const SpreadRow *row = m_model->rowAt(r);
        if (row->hidden || row->height >= 0) applyRowGeometry(r);
    }
    clearSpans();
    for (const Span &s : m_spans)
        if (s.col >= 1 && s.row >= 1 && s.col <= maxCols() && s.row <= maxRows())
            setSpan(s.row - 1, s.col - 1, s.rows, s.cols);
    if (hasMerges()) recomputeMerges();
    if (maxRows() > 0 && maxCols() > 0) {
        // A fresh sheet has its first cell active.
        m_activeRow = 1;
        m_activeCol = 1;
    }
}

void fpSpread::applyRowGeometry(int row)
{
    const SpreadRow *r = m_model->rowAt(row);
    if (!r) return;
    if (r->height >= 0) verticalHeader()->resizeSection(row - 1, heightPx(r->height));
    QTableView::setRowHidden(row - 1, r->hidden);
}

void fpSpread::keyPressEvent(QKeyEvent *e)
{
    m_wholeCols = false;
    emit KeyDown(keyCodeOf(e), shiftOf(e->modifiers()));
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !editMode()) {
        if (activeRow() < maxRows()) setActiveCell(activeCol(), activeRow() + 1);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void fpSpread::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    m_pressCol = i.isValid() ? i.column() + 1 : 0;
    m_pressRow = i.isValid() ? i.row() + 1 : 0;
    m_wholeCols = false;
    m_drag = Drag{};
    if (e->button() == Qt::LeftButton && dragScrolls()) {
        // A finger on a list may be the start of a scroll: the press is held back, so the current
        // row, the selection and what the screen shows of them stay until it is released as a tap.
        holdPress(viewport(), e);
        e->accept();
        return;
    }
    blockPressHeld(viewport(), e);
    QTableView::mousePressEvent(e);
}

// On a sheet whose drag selects a block, a finger's wobble must not turn a tap into a block of
// two cells, nor lose it: moves within the finger's drag-start distance are held back, and a
// release before the press went further is delivered where the press was. True when `e` was
// taken here.
bool fpSpread::blockPressHeld(QWidget *on, QMouseEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        m_block = BlockPress{};
        if (e->button() == Qt::LeftButton)
            m_block = BlockPress{on, e->position().toPoint(), e->globalPosition().toPoint(), false};
        return false;
    }
    if (m_block.on != on) return false;
    if (e->type() == QEvent::MouseMove && (e->buttons() & Qt::LeftButton) && !m_block.dragging) {
        if ((e->position().toPoint() - m_block.from).manhattanLength() <= dragStartDistance()) return true;
        m_block.dragging = true;
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton) {
        const BlockPress b = m_block;
        m_block = BlockPress{};
        if (b.dragging) return false;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(b.from), QPointF(b.global), Qt::LeftButton,
                            Qt::NoButton, e->modifiers());
        if (on == viewport()) {
            mouseReleaseEvent(&release);
        } else {
            m_replaying = true;
            QApplication::sendEvent(on, &release);
            m_replaying = false;
        }
        return true;
    }
    return false;
}

void fpSpread::holdPress(QWidget *on, const QMouseEvent *e)
{
    m_drag = Drag{};
    m_drag.armed = true;
    m_drag.on = on;
    m_drag.from = e->position().toPoint();
    m_drag.global = e->globalPosition().toPoint();
    m_drag.mods = e->modifiers();
    m_drag.v0 = verticalScrollBar()->value();
    m_drag.h0 = horizontalScrollBar()->value();
}

void fpSpread::dragTo(const QPoint &at)
{
    const QPoint d = at - m_drag.from;
    // Past an end of a list that scrolls the finger still drags it (QScroller's overshoot): the
    // list stands only because it has no further to go, and the gesture is a drag all the same.
    bool pastEnd = false;
    auto follow = [&pastEnd](QScrollBar *bar, bool perPixel, int moved, int step) {
        const int wanted = perPixel ? bar->value() - moved : bar->value() - moved / qMax(1, step);
        bar->setValue(wanted);
        if (wanted != bar->value() && bar->maximum() > bar->minimum()) pastEnd = true;
    };
    verticalScrollBar()->setValue(m_drag.v0);
    horizontalScrollBar()->setValue(m_drag.h0);
    const int cols = qMax(1, horizontalHeader()->count() - horizontalHeader()->hiddenSectionCount());
    follow(verticalScrollBar(), verticalScrollMode() == ScrollPerPixel, d.y(), verticalHeader()->defaultSectionSize());
    // The row marks follow the finger up and down only.
    if (m_drag.on == viewport())
        follow(horizontalScrollBar(), horizontalScrollMode() == ScrollPerPixel, d.x(),
               horizontalHeader()->length() / cols);
    if (pastEnd || verticalScrollBar()->value() != m_drag.v0 || horizontalScrollBar()->value() != m_drag.h0)
        m_drag.moved = true;
}

int fpSpread::dragStartDistance() const
{
    // A finger's figure, not a mouse's: QScroller's drag-start distance, in millimetres of the
    // screen this grid is on.
    const qreal metres = QScrollerProperties().scrollMetric(QScrollerProperties::DragStartDistance).toReal();
    const QScreen *s = screen();
    qreal dpi = s ? s->physicalDotsPerInch() : 0;
    if (!(dpi >= 50 && dpi <= 1000)) dpi = s ? s->logicalDotsPerInch() : 96; // a screen that gives no size
    return qMax(1, int(std::ceil(metres / 0.0254 * dpi)));
}

// The held press follows the finger once it has gone a finger's drag-start distance; until the
// list has moved under it, it is still a tap on the cell it was pressed on.
void fpSpread::dragMoveTo(const QPoint &at)
{
    if (!m_drag.following && (at - m_drag.from).manhattanLength() <= dragStartDistance()) return;
    m_drag.following = true;
    dragTo(at);
}

// The held press, delivered now that it was released as a tap: press and release where the
// finger came down, so a wobble neither loses the tap nor moves it to a neighbour.
void fpSpread::replayTap()
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(m_drag.from), QPointF(m_drag.global), Qt::LeftButton,
                      Qt::LeftButton, m_drag.mods);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_drag.from), QPointF(m_drag.global), Qt::LeftButton,
                        Qt::NoButton, m_drag.mods);
    if (m_drag.on == viewport()) {
        QTableView::mousePressEvent(&press);
        QTableView::mouseReleaseEvent(&release);
        return;
    }
    m_replaying = true;
    QApplication::sendEvent(m_drag.on, &press);
    QApplication::sendEvent(m_drag.on, &release);
    m_replaying = false;
}

bool fpSpread::dragScrolls() const
{
    // A block is selected only where one serves: a sheet in normal or extended mode with cells
    // to edit (the running-job screen cancels the rows of its selection). A sheet whose cells are
    // all locked, or whose mode selects whole rows, scrolls under a finger drawn across it.
    if (m_opMode != SpreadMode::Normal && m_opMode != SpreadMode::ExtendedSelect) return true;
    for (int c = 1; c <= maxCols(); ++c) {
        if (colHidden(c)) continue;
        SpreadStyle st = m_model->m_sheet;
        st.merge(m_model->colAt(c)->style);
        if (!st.lock) return false;
    }
    return true;
}

void fpSpread::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_drag.armed || m_drag.on != viewport() || !(e->buttons() & Qt::LeftButton)) {
        if (blockPressHeld(viewport(), e)) {
            e->accept();
            return;
        }
        QTableView::mouseMoveEvent(e);
        return;
    }
    dragMoveTo(e->position().toPoint()); // the list follows the finger
    e->accept();
}

void fpSpread::mouseReleaseEvent(QMouseEvent *e)
{
    const bool held = m_drag.armed && m_drag.on == viewport() && e->button() == Qt::LeftButton;
    if (held) {
        // Released before the list moved: a tap on the cell it was pressed on. Once the list has
        // moved it is a drag, which pressed nothing and releases nothing.
        if (!m_drag.moved) {
            replayTap();
            if (m_pressRow > 0) emit Click(m_pressCol, m_pressRow);
        }
    } else {
        if (blockPressHeld(viewport(), e)) {
            e->accept();
            return;
        }
        QTableView::mouseReleaseEvent(e);
        const QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i.isValid() && i.column() + 1 == m_pressCol && i.row() + 1 == m_pressRow)
            emit Click(m_pressCol, m_pressRow);
    }
    m_pressCol = m_pressRow = 0;
    m_drag = Drag{};
    e->accept();
}

void fpSpread::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid()) emit DblClick(i.column() + 1, i.row() + 1);
    QTableView::mouseDoubleClickEvent(e);
}

void fpSpread::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_activeCol = current.column() + 1;
        m_activeRow = current.row() + 1;
    }
    if (previous.isValid() && current.isValid())
        emit LeaveCell(previous.column() + 1, previous.row() + 1, current.column() + 1, current.row() + 1);
}

bool fpSpread::eventFilter(QObject *o, QEvent *e)
{
    if (o == verticalHeader()->viewport() && !m_replaying) {
        // The row marks take a finger as the rows do: a drag that starts on them scrolls the list
        // where the rows' drag does, and a press there picks its row only when released as a tap.
        const auto type = e->type();
        auto *me = static_cast<QMouseEvent *>(e);
        if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && dragScrolls()) {
            m_wholeCols = false;
            holdPress(verticalHeader()->viewport(), me);
            return true;
        }
        const bool held = m_drag.armed && m_drag.on == verticalHeader()->viewport();
        if (held && type == QEvent::MouseMove) {
            dragMoveTo(me->position().toPoint());
            return true;
        }
        if (held && type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
            if (!m_drag.moved) replayTap(); // the marks report the tap's click
            m_drag = Drag{};
            return true;
        }
        if (!held
            && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)
            && blockPressHeld(verticalHeader()->viewport(), me))
            return true;
    }
    if (e->type() == QEvent::Paint && qobject_cast<QAbstractButton *>(o) && o->parent() == this) {
        auto *w = static_cast<QWidget *>(o);
        QPainter p(w);
        p.fillRect(w->rect(), QColor::fromRgb(kHeaderBack));
        p.setPen(QColor::fromRgb(kHeaderDark));
        p.drawLine(w->rect().topRight(), w->rect().bottomRight());
        p.drawLine(w->rect().bottomLeft(), w->rect().bottomRight());
        return true;
    }
    return QTableView::eventFilter(o, e);
}

bool fpSpread::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_opMode == SpreadMode::ReadOnly && trigger != QAbstractItemView::AllEditTriggers) return false;
    return QTableView::edit(index, trigger, event);
}
