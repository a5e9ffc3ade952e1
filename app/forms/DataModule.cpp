#include "app/forms/DataModule.h"

#include "app/database/ClinicDatabase.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DatabaseWait.h"
#include "platform/db/ADODB.h"
#include "platform/db/DatabaseClaim.h"
#include "platform/db/WriteWait.h"
#include "platform/rtl/ProtectedFiles.h"
#include "platform/ui/Forms.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

ROVE_IMPLEMENT_CLASS(Tdatamoduleform)
ROVE_CLINIC_FORM(Tdatamoduleform, datamoduleform)

Tdatamoduleform* datamoduleform = nullptr;

Tdatamoduleform::Tdatamoduleform(TComponent* AOwner) : TDataModule(AOwner) {
    // No second program works on the same database file (its receipt lines would mix with
    // this one's): the claim is taken before the file is made or opened, and held until
    // the module goes.
    FClaim = ClaimClinicDatabase(".");
    try {
        EnsureClinicDatabase(".");
    } catch (const EClinicDatabaseDamaged& e) {
        // The start-up ends here: say where the backups are and how to put one back.
        throw EClinicDatabaseDamaged(e.Message() + "\n" + DamagedDatabaseAdvice(ClinicDatabaseFileName));
    }
    // A file made just now is claimed itself too, as an existing one was above.
    if (FClaim) RenewClinicDatabaseClaim(*FClaim, ".");
    // While the disk takes a write the windows repaint and say so (set before the connection
    // opens, so that it writes through the waiting file layer; cleared with the module).
    SetSqliteWriteWait(ClinicDatabaseWrites);
    try {
        InitModule();
        ADOConnection1 = dynamic_cast<TADOConnection*>(FindComponent("ADOConnection1"));
        if (!ADOConnection1) throw EComponentError("Tdatamoduleform has no ADOConnection1");
    } catch (...) {
        SetSqliteWriteWait(nullptr);
        throw;
    }
    // The program's own file writers (a report script's SaveToFile, a save, a print to file)
    // leave the database, its journals, its lock file and its backups alone.
    ProtectClinicDatabaseFiles(this, ADOConnection1->Database().FileName(), FClaim ? FClaim->LockFile() : std::string());
    // While a statement waits for another program's lock the windows repaint and say so.
    ADOConnection1->SetBusyTimeout(LockWaitMs);
    ADOConnection1->OnBusyWait = ClinicDatabaseWaits;
    // A refusal's message (or any modal window) comes up over a window that shows nothing
    // of a wait that is over.
    Application->OnModalBegin = [](TObject*) { ClinicDatabaseWaitOver(); };
}

bool Tdatamoduleform::CanWrite() const {
    if (!ADOConnection1->Connected() || ADOConnection1->ReadOnly()) return false;
    std::error_code ec;
    const fs::path folder = fs::absolute(ADOConnection1->Database().FileName(), ec).parent_path();
    return ::access(folder.c_str(), W_OK) == 0;
}

Tdatamoduleform::~Tdatamoduleform() {
    UnprotectFiles(this);
    // The claim's descriptor of the database file is closed only after the connection: its
    // close drops every fcntl lock of this process on the file, SQLite's among them.
    if (ADOConnection1) ADOConnection1->Close();
    FClaim.reset();
    // The windows the watcher shows its notice on go with the program.
    SetSqliteWriteWait(nullptr);
    if (Application) Application->OnModalBegin = TNotifyEvent();
    if (datamoduleform == this) datamoduleform = nullptr;
}
