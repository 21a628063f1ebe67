// Every command class built so far: the inner control's command table
// registers the real class of each row it finds here and a placeholder for
// the rest. A new command header joins this list.
#pragma once

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/commands/CharacterCommands.h"
#include "engine/commands/ClipboardCommands.h"
#include "engine/commands/DeleteCommands.h"
#include "engine/commands/EnterKeyCommand.h"
#include "engine/commands/ExtendSelectionCommands.h"
#include "engine/commands/FileCommands.h"
#include "engine/commands/HistoryCommands.h"
#include "engine/commands/IndentCommands.h"
#include "engine/commands/InsertBreakCommands.h"
#include "engine/commands/InsertTableCommand.h"
#include "engine/commands/InsertTableRowCommands.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/MultiCommand.h"
#include "engine/commands/NavigationCommands.h"
#include "engine/commands/ParagraphCommands.h"
#include "engine/commands/PlaceCaretCommands.h"
#include "engine/commands/ScrollCommands.h"
#include "engine/commands/SelectAllCommands.h"
#include "engine/commands/TabKeyCommand.h"
#include "engine/commands/TableDeletionCommands.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/commands/ViewCommands.h"
#include "engine/commands/ZoomCommands.h"
