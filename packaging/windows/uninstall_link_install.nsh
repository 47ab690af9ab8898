Delete "$SMPROGRAMS\$STARTMENU_FOLDER\Paarungseditor deinstallieren.lnk"
Rename "$SMPROGRAMS\$STARTMENU_FOLDER\Uninstall.lnk" "$SMPROGRAMS\$STARTMENU_FOLDER\Paarungseditor deinstallieren.lnk"
