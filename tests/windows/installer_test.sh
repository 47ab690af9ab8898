#!/usr/bin/env bash
# The Windows installer as a user meets it. CPack makes it from the Windows build (with quick
# compression: this test checks what it installs, not how small it is); it is installed
# silently under Wine into a Wine prefix of its own, which knows nothing of the build's
# libraries; then the files, the Start menu, .Par files opening in the editor, the installed
# editor and companion are checked, and a silent uninstall must take everything away again.
#   installer_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FEHLER: $*" >&2; exit 1; }

out=$build/installer-test
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G NSIS64 -B "$out" -D CPACK_NSIS_COMPRESSOR=zlib \
    >"$out/cpack.log" || { cat "$out/cpack.log" >&2; fail "CPack hat kein Installationsprogramm gemacht"; }
installer=$(ls "$out"/Paarungseditor-*-win64.exe)

export WINEPREFIX=$out/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY WINEPATH
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
xvfb=
finish() {
    "$wineserver" -k 2>/dev/null || true
    if [[ -n $xvfb ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
}
trap finish EXIT
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w

# Installed as a user does it: to the default folder.
"$wine" "$installer" /S
folder='C:\Program Files\Paarungseditor'
installed=$WINEPREFIX/drive_c/Program\ Files/Paarungseditor
for file in paarungseditor.exe saisonplaner.exe paarung.exe Files/Original.Par qt.conf \
    Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
    plugins/styles/qwindowsvistastyle.dll translations/qtbase_de.qm \
    fonts/LiberationSans-Regular.ttf fonts/LICENSE.txt; do
    [[ -f $installed/$file ]] || fail "$file fehlt nach der Installation"
done
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Paarungseditor
links=$(cd "$menu" && ls)
[[ $links == $'Paarungseditor deinstallieren.lnk\nPaarungseditor.lnk\nSaisonplaner.lnk' ]] ||
    fail "Startmenü: $(echo $links)"
"$wine" reg query 'HKCR\.Par' /ve | grep -q 'Paarungseditor.Paarungsdatei' ||
    fail ".Par ist nicht dem Paarungseditor zugeordnet"
"$wine" reg query 'HKCR\Paarungseditor.Paarungsdatei\shell\open\command' /ve |
    grep -qF "\"$folder\\paarungseditor.exe\" \"%1\"" || fail "Öffnen-Befehl für .Par fehlt"

# The installed companion finds everything it needs beside itself.
work=$out/work
mkdir -p "$work"
"$wine" "$installed/paarung.exe" originals -o "Z:$work/liga.Par"
cmp -s "$work/liga.Par" "$installed/Files/Original.Par" ||
    fail "paarung.exe schreibt andere Tabellen"
# Its PDFs are painted without a screen, in the font that was installed with it.
"$wine" "$installed/paarung.exe" publish "Z:$source/examples/kreis-nord.saison" --format pdf \
    -o "Z:$work/plan.pdf" || fail "paarung.exe schreibt kein PDF"
[[ $(pdffonts "$work/plan.pdf") == *LiberationSans* ]] || fail "PDF ohne Liberation Sans"
[[ $(pdftotext "$work/plan.pdf" -) == *"Kreis Nord 2027/28"* ]] || fail "PDF ohne Text"

# Double-clicks on .Par files: the shell opens them in the installed editor, on a screen with
# Qt's Windows platform plugin. A good file shows the editor's window; a file that is too
# short makes the editor say so in a message box titled after the program, which shows that
# the file reached it.
display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
# Wine's desktop began without a screen; a new one begins with it.
"$wineserver" -k
"$wineserver" -w
windows=
waitForWindow() {
    for _ in $(seq 120); do
        windows=$(xwininfo -display "$display" -root -tree 2>/dev/null || true)
        grep -qF "$1" <<<"$windows" && return 0
        sleep 0.5
    done
    return 1
}
DISPLAY=$display "$wine" start /unix "$work/liga.Par"
waitForWindow '"Paarungen editieren V.1.2": ("paarungseditor.exe"' ||
    fail "der installierte Editor zeigt kein Fenster: $windows"
head -c 100 "$work/liga.Par" >"$work/kurz.Par"
DISPLAY=$display "$wine" start /unix "$work/kurz.Par"
waitForWindow '"paarungseditor": ("paarungseditor.exe"' ||
    fail "der installierte Editor meldet die zu kurze Datei nicht: $windows"
"$wineserver" -k
"$wineserver" -w

# The uninstaller copies itself away and removes everything; the test waits until it ended.
"$wine" "$installed/Uninstall.exe" /S
"$wineserver" -w
[[ ! -e $installed ]] || fail "nach der Deinstallation übrig: $(cd "$installed" && ls -R)"
[[ ! -e $menu ]] || fail "Startmenü-Eintrag nach der Deinstallation übrig"
for key in 'HKCR\.Par' 'HKCR\Paarungseditor.Paarungsdatei' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Paarungseditor'; do
    if "$wine" reg query "$key" >/dev/null 2>&1; then
        fail "$key nach der Deinstallation übrig"
    fi
done
echo "Installation, Startmenü, .Par-Zuordnung, Editor, paarung und Deinstallation in Ordnung"
