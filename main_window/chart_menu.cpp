// The chart's context menu.
#include "main_window/chart_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <array>
#include <utility>

namespace {

// Adds a submenu of exclusive choices, the one in force checked.
template <typename Choice, std::size_t N>
void AddChoices(QMenu& menu, const QString& title,
                const std::array<std::pair<const char*, Choice>, N>& choices, Choice inForce,
                const std::function<void(Choice)>& choose)
{
    QMenu* submenu = menu.addMenu(title);
    auto* group = new QActionGroup(submenu);
    for (const auto& [text, choice] : choices) {
        QAction* action = submenu->addAction(QString::fromUtf8(text));
        action->setCheckable(true);
        action->setChecked(choice == inForce);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, submenu,
                         [choose, choice = choice] { choose(choice); });
    }
}

// Adds a submenu of the Sun and every drawn body; choosing a body calls
// choose with its catalogue index, choosing the Sun calls sun. With follow set
// the entries are checkable, the followed body (or the Sun, when none is) checked.
void AddBodies(QMenu& menu, const QString& title, const ChartMenuState& state,
               const std::function<void(std::size_t)>& choose, const std::function<void()>& sun,
               bool follow)
{
    QMenu* submenu = menu.addMenu(title);
    QAction* sunAction = submenu->addAction("The Sun");
    sunAction->setCheckable(follow);
    sunAction->setChecked(follow && !state.Followed);
    QObject::connect(sunAction, &QAction::triggered, submenu, [sun] { sun(); });
    for (const auto& [index, label] : state.Drawn) {
        QAction* action = submenu->addAction(label);
        action->setCheckable(follow);
        action->setChecked(follow && state.Followed == index);
        QObject::connect(action, &QAction::triggered, submenu,
                         [choose, body = index] { choose(body); });
    }
}

}  // namespace

void FillChartMenu(QMenu& menu, const ChartMenuState& state, const ChartMenuActions& actions)
{
    if (state.Body) {
        const std::size_t body = *state.Body;
        QObject::connect(menu.addAction(QString("Centre on %1").arg(state.Label)),
                         &QAction::triggered, &menu, [actions, body] { actions.CentreOn(body); });
        QAction* follow = menu.addAction(QString("Follow %1").arg(state.Label));
        follow->setCheckable(true);
        follow->setChecked(state.Followed == body);
        QObject::connect(follow, &QAction::triggered, &menu,
                         [actions, body] { actions.Follow(body); });
    }
    QObject::connect(menu.addAction("Centre on the Sun"), &QAction::triggered, &menu,
                     [actions] { actions.CentreOnSun(); });
    AddBodies(menu, "Centre on", state, actions.CentreOn, actions.CentreOnSun, false);
    AddBodies(menu, "Follow", state, actions.Follow, actions.CentreOnSun, true);
    QAction* pointers = menu.addAction("Off-chart pointers");
    pointers->setCheckable(true);
    pointers->setChecked(state.Pointers);
    QObject::connect(pointers, &QAction::triggered, &menu,
                     [actions](bool on) { actions.SetPointers(on); });
    AddChoices<TrailSpan, 5>(menu, "Trails",
                             {{{"Off", TrailSpan::Off},
                               {"30 days", TrailSpan::Month},
                               {"1 year", TrailSpan::Year},
                               {"12 years", TrailSpan::TwelveYears},
                               {"Since the simulation started", TrailSpan::SinceStart}}},
                             state.Trail, actions.SetTrail);
    QAction* sights = menu.addAction("Sight lines");
    sights->setCheckable(true);
    sights->setChecked(state.SightLines);
    QObject::connect(sights, &QAction::triggered, &menu,
                     [actions](bool on) { actions.SetSightLines(on); });
    menu.addSeparator();
    AddChoices<DistanceScale, 2>(menu, "Distance scale",
                                 {{{"Linear", DistanceScale::Linear},
                                   {"Compressed", DistanceScale::Compressed}}},
                                 state.Distance, actions.SetDistanceScale);
    AddChoices<LabelLayout, 2>(menu, "Labels",
                               {{{"As placed", LabelLayout::AsPlaced},
                                 {"Keep clear", LabelLayout::KeepClear}}},
                               state.Labels, actions.SetLabels);
    AddChoices<PositionsModel, 2>(menu, "Positions",
                                  {{{"Catalogue", PositionsModel::Catalogue},
                                    {"Sky", PositionsModel::Sky}}},
                                  state.Positions, actions.SetPositions);
}
