WriteRegStr SHCTX "Software\Classes\.Par" "" "Paarungseditor.Paarungsdatei"
WriteRegStr SHCTX "Software\Classes\Paarungseditor.Paarungsdatei" "" "Paarungsdatei"
WriteRegStr SHCTX "Software\Classes\Paarungseditor.Paarungsdatei\DefaultIcon" "" "$INSTDIR\paarungseditor.exe,0"
WriteRegStr SHCTX "Software\Classes\Paarungseditor.Paarungsdatei\shell\open\command" "" '"$INSTDIR\paarungseditor.exe" "%1"'
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
