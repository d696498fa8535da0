// The chooser of bodies from a large orbit file.
#include "main_window/body_chooser.h"

#include <QAbstractListModel>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Milliseconds the filter waits after a key before it runs again.
constexpr int kFilterDelayMs = 120;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the name holds the (lower-case) needle, ASCII letters in any case.
bool Holds(const std::string& name, const std::string& needle)
{
    if (needle.empty()) return true;
    if (needle.size() > name.size()) return false;
    for (std::size_t at = 0; at + needle.size() <= name.size(); ++at) {
        std::size_t k = 0;
        while (k < needle.size() && Lower(name[at + k]) == needle[k]) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

}  // namespace

// The shown rows: indexes into the file's bodies, which come in batches (a
// pointer to each, so that the batches stay where the reading put them).
class BodyListModel : public QAbstractListModel {
public:
    explicit BodyListModel(QObject* parent) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(shown_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        return QString::fromStdString(bodies_[shown_[static_cast<std::size_t>(index.row())]]->Name);
    }
    void Append(const std::vector<OrbitRecord>& bodies)
    {
        const std::size_t first = bodies_.size();
        for (const OrbitRecord& body : bodies) bodies_.push_back(&body);
        std::vector<std::size_t> rows;
        for (std::size_t k = first; k < bodies_.size(); ++k) {
            if (needle_.empty() || Holds(bodies_[k]->Name, needle_)) rows.push_back(k);
        }
        if (rows.empty()) return;
        const int row = static_cast<int>(shown_.size());
        beginInsertRows({}, row, row + static_cast<int>(rows.size()) - 1);
        shown_.insert(shown_.end(), rows.begin(), rows.end());
        endInsertRows();
    }
    void SetFilter(const std::string& text)
    {
        needle_.clear();
        for (const char c : text) needle_ += Lower(c);
        beginResetModel();
        shown_.clear();
        if (needle_.empty()) {
            shown_.resize(bodies_.size());
            std::iota(shown_.begin(), shown_.end(), std::size_t{0});
        } else {
            for (std::size_t k = 0; k < bodies_.size(); ++k) {
                if (Holds(bodies_[k]->Name, needle_)) shown_.push_back(k);
            }
        }
        endResetModel();
    }
    const std::vector<std::size_t>& Shown() const { return shown_; }
    std::size_t Total() const { return bodies_.size(); }
    const OrbitRecord& Body(std::size_t index) const { return *bodies_[index]; }

private:
    std::vector<const OrbitRecord*> bodies_;
    std::vector<std::size_t> shown_;
    std::string needle_;
};

BodyChooser::BodyChooser(const std::vector<OrbitRecord>& bodies, const QString& fileName,
                         QWidget* parent)
    : QDialog(parent), model_(new BodyListModel(this))
{
    Build(fileName);
    AppendBodies(bodies, 1);
    ReadingDone();
}

BodyChooser::BodyChooser(const QString& fileName, QWidget* parent)
    : QDialog(parent), model_(new BodyListModel(this)), reading_(true)
{
    Build(fileName);
    UpdateIntro();
}

void BodyChooser::Build(const QString& fileName)
{
    setWindowTitle(QString("Add bodies from %1").arg(fileName));
    setObjectName("BodyChooser");
    auto* layout = new QVBoxLayout(this);
    intro_ = new QLabel(this);
    intro_->setWordWrap(true);
    layout->addWidget(intro_);
    Filter = new QLineEdit(this);
    Filter->setObjectName("Filter");
    Filter->setPlaceholderText("Filter by name or designation");
    Filter->setAccessibleName("Filter by name or designation");
    layout->addWidget(Filter);
    List = new QListView(this);
    List->setObjectName("Bodies");
    List->setAccessibleName("Bodies of the file");
    List->setUniformItemSizes(true);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setModel(model_);
    layout->addWidget(List);
    Count = new QLabel(this);
    layout->addWidget(Count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    AddButton = buttons->addButton("Add", QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* delay = new QTimer(this);
    delay->setSingleShot(true);
    delay->setInterval(kFilterDelayMs);
    connect(Filter, &QLineEdit::textChanged, delay, qOverload<>(&QTimer::start));
    connect(delay, &QTimer::timeout, this, [this] { SetFilter(Filter->text()); });
    connect(List->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateCount(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { UpdateCount(); });
    UpdateCount();
    resize(440, 520);
}

void BodyChooser::AppendBodies(const std::vector<OrbitRecord>& bodies, double fraction)
{
    model_->Append(bodies);
    fraction_ = fraction;
    UpdateIntro();
    UpdateCount();
}

void BodyChooser::ReadingDone()
{
    reading_ = false;
    UpdateIntro();
}

const OrbitRecord& BodyChooser::Body(std::size_t index) const { return model_->Body(index); }
std::size_t BodyChooser::Bodies() const { return model_->Total(); }

void BodyChooser::UpdateIntro()
{
    const QString choose = QString("Type part of a name or designation, then choose up to %1 "
                                   "(Ctrl or Shift for more than one).")
                               .arg(kMaximumChosen);
    if (reading_) {
        intro_->setText(QString("Reading the file: %1 bodies so far (%2 %). ")
                            .arg(model_->Total())
                            .arg(static_cast<int>(100 * fraction_)) +
                        choose);
    } else {
        intro_->setText(QString("The file holds %1 bodies. ").arg(model_->Total()) + choose);
    }
}

BodyChooser::~BodyChooser() = default;

void BodyChooser::SetFilter(const QString& text)
{
    model_->SetFilter(text.toStdString());
    UpdateCount();
}

const std::vector<std::size_t>& BodyChooser::Shown() const { return model_->Shown(); }

void BodyChooser::SelectRows(const std::vector<int>& rows)
{
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = model_->index(row, 0);
        selection.select(index, index);
    }
    List->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<std::size_t> BodyChooser::Chosen() const
{
    // The selection's ranges of rows, not an index per row: a selection of all
    // of a million rows is a single range. The rows are in file order, so the
    // first kMaximumChosen rows are the first bodies of the file chosen.
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : List->selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::size_t> chosen;
    const auto most = static_cast<std::size_t>(kMaximumChosen);
    int next = 0;  // the first row not taken yet (ranges may touch)
    for (const auto& [top, bottom] : ranges) {
        for (int row = std::max(top, next); row <= bottom && chosen.size() < most; ++row)
            chosen.push_back(model_->Shown()[static_cast<std::size_t>(row)]);
        next = std::max(next, bottom + 1);
    }
    return chosen;
}

void BodyChooser::UpdateCount()
{
    qsizetype selected = 0;
    for (const QItemSelectionRange& range : List->selectionModel()->selection())
        selected += range.height();
    QString text = QString("%1 of %2 bodies shown, %3 chosen")
                       .arg(model_->Shown().size())
                       .arg(model_->Total())
                       .arg(selected);
    if (selected > kMaximumChosen) text += QString(" (the first %1 are added)").arg(kMaximumChosen);
    Count->setText(text);
    AddButton->setEnabled(selected > 0);
}
