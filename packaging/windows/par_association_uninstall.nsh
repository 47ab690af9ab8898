DeleteRegKey SHCTX "Software\Classes\Paarungseditor.Paarungsdatei"
ReadRegStr $0 SHCTX "Software\Classes\.Par" ""
StrCmp $0 "Paarungseditor.Paarungsdatei" 0 +2
DeleteRegKey SHCTX "Software\Classes\.Par"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
