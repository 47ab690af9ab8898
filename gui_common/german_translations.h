#pragma once

class QCoreApplication;

// Makes Qt's own texts (file dialogs, standard buttons) German, whatever the system's
// language: everything the user reads in the editor and in the planner is German.
void InstallGermanTranslations(QCoreApplication& application);
