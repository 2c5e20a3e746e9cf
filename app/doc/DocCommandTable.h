// The document's commands as one table: each row a command (or a range of
// commands) with the rule that enables it and the action that carries it
// out. The shell binds every row to the framework, and the main window keeps
// exactly these commands disabled wherever no document answers for them, so
// a new command is one row here.
#pragma once

#include <span>

class CDocCore;

struct CDocCommand
{
    // Rules and actions get the command's ID, which the sort range needs.
    using Rule = bool (*)(const CDocCore& doc, int id);
    using Action = void (*)(CDocCore& doc, int id);

    int nFirstId;
    int nLastId;
    Rule pEnabled;
    // Null: the document only enables the command; the toolbar's New button
    // is the frame's to carry out, and the others do nothing.
    Action pRun;
    // Null: the command carries no check mark.
    Rule pChecked = nullptr;

    // Acts only while the rule allows it: a command that a view sends itself
    // is not stopped by a disabled update handler.
    void Run(CDocCore& doc, int id) const;
};

std::span<const CDocCommand> GetDocCommandTable();
