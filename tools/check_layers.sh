#!/bin/sh
# Fails when an include points up or sideways through the layers.
#
# Usage: check_layers.sh [--qt-headers DIR] [ROOT]
#   ROOT         the source tree to check (default: the tree this script is in)
#   --qt-headers Qt's include folder, the one holding QtCore/ and QtWidgets/
#                (default: what qtpaths6 or qmake6 reports)
#
# Every C and C++ file of the tree is read, in every subfolder, but for build
# trees (build*/ at the top, and any folder that holds a CMakeCache.txt). An
# include is any line `#include` or `%:include` (also `include_next`), with any
# spaces or tabs before and after the `#`, naming a file in <...> or "...". A
# quoted name is first looked for beside the file that includes it (so
# "../main_window/x.h" counts as main_window/), then from ROOT.
# Notes:
#  1. A file in a folder that the table does not name fails: each folder of code
#     has its row.
#  2. An include by a macro name (`#include SOME_HEADER`) fails: it cannot be
#     checked.
#  3. A Qt header is one that Qt installs (<QString>, <qstring.h>, <QtCore/...>);
#     a Qt Widgets header is one of QtWidgets, QtOpenGLWidgets, QtSvgWidgets or
#     QtPrintSupport that Qt Gui and Qt Core do not also have (Qt 6 moved QAction
#     and QShortcut to Qt Gui and left a forwarding header behind).
set -eu

qt_headers=
while [ $# -gt 0 ]; do
    case "$1" in
        --qt-headers) qt_headers=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "check_layers.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
root=${1:-"$(dirname "$0")/.."}
cd "$root"

if [ -z "$qt_headers" ]; then
    qt_headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null ||
                 qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)
fi
if [ ! -d "$qt_headers/QtCore" ]; then
    echo "check_layers.sh: no Qt headers at '$qt_headers' (give --qt-headers DIR)" >&2
    exit 2
fi

# Which folders each folder may include besides itself, and how much of Qt:
# none, gui (Qt Core and Qt Gui, no Widgets) or all. The ground floor is
# ephemeris/ (where the bodies are), then core/ (calendar, catalogue, scene,
# placement), chart/ (drawing on Qt Gui), platform/ (our widgets), the windows,
# and app/ on top. render/ is a second front end on chart/, beside the windows.
layers=$(mktemp)
qt_names=$(mktemp)
widget_names=$(mktemp)
build_trees=$(mktemp)
trap 'rm -f "$layers" "$qt_names" "$widget_names" "$build_trees"' EXIT
cat > "$layers" <<'EOF'
# folder     Qt    may include
ephemeris    none  -
core         none  ephemeris
chart        gui   core ephemeris
platform     all   chart core ephemeris
about        all   platform chart core ephemeris
main_window  all   about platform chart core ephemeris
app          all   main_window about platform chart core ephemeris
render       gui   chart core ephemeris
data         gui   platform chart core ephemeris
fuzz         none  core ephemeris
bench        all   tools main_window about platform render chart core ephemeris
tools        all   main_window about platform render chart core ephemeris
tests        all   tools main_window about platform render chart core ephemeris
EOF

# The names Qt installs: one line "module name" per header.
find "$qt_headers"/Qt* -mindepth 1 -maxdepth 1 | awk -F/ '{ print $(NF - 1), $NF }' > "$qt_names"
awk '$1 == "QtCore" || $1 == "QtGui" { seen[$2] = 1; next }
     $1 ~ /^Qt(Widgets|OpenGLWidgets|SvgWidgets|PrintSupport)$/ { widget[$2] = $1 }
     END { for (n in widget) if (!(n in seen)) print n; print "QtWidgets"; print "QtOpenGLWidgets";
           print "QtSvgWidgets"; print "QtPrintSupport" }' "$qt_names" > "$widget_names"

# Build trees, wherever they are and whatever their name, hold generated code:
# any folder with a CMakeCache.txt is left out.
find . -name .git -prune -o -name CMakeCache.txt -print |
    sed 's|^\./||; s|/CMakeCache.txt$|/|' > "$build_trees"

status=0
find . -path './build*' -prune -o -name .git -prune -o -type f \
    \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inc' \
       -o -name '*.ipp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' \) \
    -print | sed 's|^\./||' | sort |
awk -v layers="$layers" -v qtnames="$qt_names" -v widgetnames="$widget_names" \
    -v buildtrees="$build_trees" '
BEGIN {
    while ((getline line < layers) > 0) {
        if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
        n = split(line, f, /[ \t]+/)
        known[f[1]] = 1; qt[f[1]] = f[2]
        may[f[1] SUBSEP f[1]] = 1
        for (i = 3; i <= n; i++) if (f[i] != "-") may[f[1] SUBSEP f[i]] = 1
    }
    while ((getline line < qtnames) > 0) {
        split(line, f, " "); qtmodule[f[1]] = 1; qtfile[f[2]] = 1
    }
    while ((getline line < widgetnames) > 0) widgetfile[line] = 1
    trees = 0
    while ((getline line < buildtrees) > 0) tree[++trees] = line
    bad = 0
}
function exists(path,   probe, r) {
    r = (getline probe < path); close(path); return r >= 0
}
# The path with "." and ".." worked out; "" when it climbs out of the tree.
function normal(path,   n, p, out, depth, i, parts) {
    n = split(path, p, "/"); depth = 0
    for (i = 1; i <= n; i++) {
        if (p[i] == "" || p[i] == ".") continue
        if (p[i] == "..") { if (depth == 0) return ""; depth--; continue }
        parts[++depth] = p[i]
    }
    out = ""
    for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") parts[i]
    return out
}
function report(message) { print file ":" lineno ": " message ": " text; bad = 1 }
{
    file = $0; folder = file; sub(/\/.*/, "", folder)
    for (t = 1; t <= trees; t++) if (index(file, tree[t]) == 1) next
    if (!(folder in known)) {
        print file ": " (file ~ /\// ? "folder " folder "/ has" : "a file at the top of the tree has") \
            " no row in the layer table"
        bad = 1; next
    }
    dir = file; sub(/\/[^\/]*$/, "", dir)
    lineno = 0
    while ((getline text < file) > 0) {
        lineno++
        sub(/\r$/, "", text)
        if (text !~ /^[ \t]*(#|%:)[ \t]*include(_next)?([ \t<"]|$)/) continue
        rest = text
        sub(/^[ \t]*(#|%:)[ \t]*include(_next)?[ \t]*/, "", rest)
        quote = substr(rest, 1, 1)
        if (quote == "<") close_at = index(substr(rest, 2), ">")
        else if (quote == "\"") close_at = index(substr(rest, 2), "\"")
        else close_at = 0
        if (close_at == 0) { report("an include this check cannot read"); continue }
        name = substr(rest, 2, close_at - 1)

        target = ""
        if (quote == "\"" && exists(dir "/" name)) target = normal(dir "/" name)
        else if (exists(name)) target = normal(name)
        else if (name ~ /\// && (substr(name, 1, index(name, "/") - 1) in known)) target = name
        if (target != "" && target ~ /\//) {
            into = target; sub(/\/.*/, "", into)
            if (into in known) {
                if (!((folder SUBSEP into) in may))
                    report(folder "/ may not include " into "/")
                continue
            }
        }

        first = name; sub(/\/.*/, "", first)
        base = name; sub(/.*\//, "", base)
        isqt = (first in qtmodule) || (name == base && (name in qtfile))
        if (!isqt) continue
        iswidget = (first in widgetfile) || (name == base && (name in widgetfile))
        if (qt[folder] == "none")
            report(folder "/ may not include Qt")
        else if (qt[folder] == "gui" && iswidget)
            report(folder "/ may not include Qt Widgets")
    }
    close(file)
}
END { exit bad }
' || status=1

[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
