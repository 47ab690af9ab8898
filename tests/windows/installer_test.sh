#!/usr/bin/env bash
# Makes the installer, installs it silently under Wine, checks what a user gets (the files, the
# Start menu entry, .Par files opening in the editor, a companion that runs without the build's
# libraries), uninstalls it and checks that it is gone.
#   installer_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
fail() { echo "FEHLER: $*" >&2; exit 1; }

(cd "$source" && cpack --preset windows-installer >/dev/null)
installer=$(ls "$build"/Paarungseditor-*-win64.exe)
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WINEPATH
wine=/usr/lib/wine/wine64
folder='C:\Paarungseditor-Test'
installed=$WINEPREFIX/drive_c/Paarungseditor-Test
rm -rf "$installed"

"$wine" "$installer" /S "/D=$folder"
for file in paarungseditor.exe paarung.exe Files/Original.Par qt.conf Uninstall.exe \
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
    translations/qtbase_de.qm; do
    [[ -f $installed/$file ]] || fail "$file fehlt nach der Installation"
done
find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Paarungseditor.lnk' | grep -q . ||
    fail "kein Eintrag Paarungseditor im Startmenü"
"$wine" reg query 'HKCR\.Par' /ve | grep -q 'Paarungseditor.Paarungsdatei' ||
    fail ".Par ist nicht dem Paarungseditor zugeordnet"
"$wine" reg query 'HKCR\Paarungseditor.Paarungsdatei\shell\open\command' /ve |
    grep -qF "\"$folder\\paarungseditor.exe\" \"%1\"" || fail "Öffnen-Befehl für .Par fehlt"

# The installed companion finds everything it needs beside itself.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$wine" "$installed/paarung.exe" originals -o "Z:$work/neu.Par"
cmp -s "$work/neu.Par" "$installed/Files/Original.Par" || fail "paarung.exe schreibt andere Tabellen"

# Uninstall in place (_?=) so that it has ended when the command returns.
"$wine" "$installed/Uninstall.exe" /S "_?=$folder"
rm -f "$installed/Uninstall.exe"
[[ ! -e $installed/paarungseditor.exe && ! -e $installed/Qt6Core.dll ]] ||
    fail "Dateien nach der Deinstallation übrig"
if "$wine" reg query 'HKCR\Paarungseditor.Paarungsdatei' >/dev/null 2>&1; then
    fail "Zuordnung nach der Deinstallation übrig"
fi
find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Paarungseditor.lnk' | grep -q . &&
    fail "Startmenü-Eintrag nach der Deinstallation übrig"
rm -rf "$installed"
echo "Installation, Startmenü, .Par-Zuordnung und Deinstallation in Ordnung"
