#pragma once
// The dialog that picks bodies out of a large orbit file: a filter by name or
// designation over a list that shows a million bodies without delay.
#include <QDialog>
#include <cstddef>
#include <vector>

#include "core/orbit_file.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class BodyListModel;

class BodyChooser : public QDialog {
    Q_OBJECT
public:
    // Most bodies added at once: the check list and the chart stay usable.
    static constexpr int kMaximumChosen = 200;

    // bodies: the file's bodies (kept by the caller while the dialog lives).
    BodyChooser(const std::vector<OrbitRecord>& bodies, const QString& fileName, QWidget* parent);
    // A chooser opened while the file is still read: its bodies come with
    // AppendBodies, and ReadingDone says when they are all there.
    BodyChooser(const QString& fileName, QWidget* parent);
    ~BodyChooser() override;

    // Adds the next bodies of the file as rows (shown when the filter holds
    // them); the bodies are kept by the caller while the dialog lives, at the
    // same place. `fraction`: how much of the file has been read, 0 to 1.
    void AppendBodies(const std::vector<OrbitRecord>& bodies, double fraction);
    // Every body of the file has come.
    void ReadingDone();
    // The body of an index (as Chosen gives), and the number of bodies.
    const OrbitRecord& Body(std::size_t index) const;
    std::size_t Bodies() const;

    // Shows the bodies whose name holds the text, in any case (ASCII letters).
    void SetFilter(const QString& text);
    // Indexes (into the bodies) of the rows shown.
    const std::vector<std::size_t>& Shown() const;
    // Selects shown rows by their row numbers (for the keyboard and the tests).
    void SelectRows(const std::vector<int>& rows);
    // Indexes (into the bodies) of the chosen ones, in file order.
    std::vector<std::size_t> Chosen() const;

    QLineEdit* Filter = nullptr;
    QListView* List = nullptr;
    QLabel* Count = nullptr;
    QPushButton* AddButton = nullptr;

private:
    void Build(const QString& fileName);
    void UpdateCount();
    void UpdateIntro();
    BodyListModel* model_;
    QLabel* intro_ = nullptr;
    bool reading_ = false;
    double fraction_ = 0;
};
