#!/bin/sh
# The layer check on small trees of fixture files: a tree whose includes all
# point down passes, and the same tree with wrong includes added fails and names
# the file, the line and the rule of each.
#
# Usage: check_layers_test.sh CHECK_LAYERS_SH QT_HEADERS
set -eu
check=$1
qt_headers=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree where each folder includes only what the table lets it.
clean="$work/clean"
add() { mkdir -p "$(dirname "$1/$2")"; printf '%b\n' "$3" >> "$1/$2"; }
add "$clean" ephemeris/constants.h '#pragma once\n#include <cmath>'
add "$clean" core/scene.h '#pragma once\n#include <string>\n#include "ephemeris/constants.h"'
add "$clean" chart/chart.h '#pragma once\n#include <QAction>\n#include <QImage>\n#include "core/scene.h"'
add "$clean" platform/paint_box.h '#pragma once\n#include <QWidget>\n#include "chart/chart.h"'
add "$clean" main_window/rovuz_eng.h '#pragma once\n#include <QMenu>\n#include "platform/paint_box.h"'
add "$clean" main_window/rovuz_eng.cpp '#include "rovuz_eng.h"'
add "$clean" render/main.cpp '#  include <QCoreApplication>\n#include "../chart/chart.h"'
add "$clean" tests/window_test.cpp '#include <gtest/gtest.h>\n#include "main_window/rovuz_eng.h"'

passed=0
failed=0
verdict() {
    if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    echo "$1: $2"
}

if out=$(sh "$check" --qt-headers "$qt_headers" "$clean" 2>&1); then
    verdict ok "a tree whose includes point down passes"
else
    verdict FAIL "a tree whose includes point down passes"; echo "$out"
fi

# Each row: a file, its one line (printf %b: \t is a tab, \r a carriage return),
# and what the check must say after the file's name. The first five are each
# tried alone in the clean tree; then all of them at once, where the check must
# report every row and nothing else.
cases="$work/cases"
cat > "$cases" <<'EOF'
chart/menu.h|#include <QMenu>|:1: chart/ may not include Qt Widgets
render/window.cpp|#include "main_window/rovuz_eng.h"|:1: render/ may not include main_window/
platform/window.cpp|#include "main_window/rovuz_eng.h"|:1: platform/ may not include main_window/
core/text.h|#  include <QString>|:1: core/ may not include Qt
ephemeris/sky.h|#include "core/scene.h"|:1: ephemeris/ may not include core/
core/deep/folder/text.h|\t#\tinclude\t<QString>|:1: core/ may not include Qt
core/module.cpp|# include <QtCore/qstring.h>|:1: core/ may not include Qt
core/lower.cpp|#include <qstring.h>|:1: core/ may not include Qt
core/crlf.cpp|#include <QString>\r|:1: core/ may not include Qt
core/window.cpp|#include "chart/chart.h"|:1: core/ may not include chart/
ephemeris/angle.cpp|#include <core/scene.h>|:1: ephemeris/ may not include core/
ephemeris/climb.cpp|#include "../core/scene.h"|:1: ephemeris/ may not include core/
render/climb.cpp|#include "../main_window/rovuz_eng.h"|:1: render/ may not include main_window/
render/platform.cpp|#include "platform/paint_box.h"|:1: render/ may not include platform/
render/module.cpp|#include <QtWidgets/QMenu>|:1: render/ may not include Qt Widgets
chart/module.h|#include <QtWidgets>|:1: chart/ may not include Qt Widgets
chart/lower.h|#include <qwidget.h>|:1: chart/ may not include Qt Widgets
chart/next.h|#include_next <QApplication>|:1: chart/ may not include Qt Widgets
chart/digraph.h|%:include <QMenu>|:1: chart/ may not include Qt Widgets
chart/window.cpp|#include"main_window/rovuz_eng.h"|:1: chart/ may not include main_window/
core/macro.h|#include KESTROVA_HEADER|:1: an include this check cannot read
gadgets/tool.cpp|#include "core/scene.h"|: folder gadgets/ has no row in the layer table
EOF

alone=0
all="$work/all"
cp -R "$clean" "$all"
while IFS='|' read -r file line expected; do
    if [ "$alone" -lt 5 ]; then
        alone=$((alone + 1))
        tree="$work/alone$alone"
        cp -R "$clean" "$tree"
        add "$tree" "$file" "$line"
        what="$file: $line, alone"
        if out=$(sh "$check" --qt-headers "$qt_headers" "$tree" 2>&1); then
            verdict FAIL "$what passed the check"
        elif printf '%s\n' "$out" | grep -F -q "$file$expected"; then
            verdict ok "$what is caught"
        else
            verdict FAIL "$what: expected '$file$expected' in"; echo "$out"
        fi
    fi
    add "$all" "$file" "$line"
done < "$cases"

if out=$(sh "$check" --qt-headers "$qt_headers" "$all" 2>&1); then
    verdict FAIL "the tree of every wrong include passed the check"
fi
while IFS='|' read -r file line expected; do
    if printf '%s\n' "$out" | grep -F -q "$file$expected"; then
        verdict ok "$file: $line is caught"
    else
        verdict FAIL "$file: $line: expected '$file$expected'"
    fi
done < "$cases"
reported=$(printf '%s\n' "$out" | grep -c ': ' || true)
rows=$(grep -c '|' "$cases")
if [ "$reported" -eq "$rows" ]; then
    verdict ok "one report for each wrong include and none for the others"
else
    verdict FAIL "$reported reports for $rows wrong includes:"; echo "$out"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
