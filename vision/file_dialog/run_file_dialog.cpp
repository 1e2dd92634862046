/*
 * Keeps the dialog in a unique_ptr while the desktop runs it modally, then reads the path from the
 * finished dialog before it is destroyed on return.
 */
#include "vision/file_dialog/run_file_dialog.h"

#include <memory>

#include "vision/desktop.h"
#include "vision/file_dialog/file_dialog.h"
#include "vision/program.h"

namespace wex {

std::optional<std::string> RunFileDialog(std::string_view wildCard, std::string title,
                                         std::string inputName, uint8_t historyId, int maxResultLen,
                                         uint16_t options) {
  if (DeskTop == nullptr) return std::nullopt;
  auto dialog = std::make_unique<TFileDialog>(wildCard, std::move(title), std::move(inputName),
                                              options, historyId, maxResultLen);
  // ExecView inserts a dialog that has no owner just for the run, so the unique_ptr owns it again
  // here.
  if (DeskTop->ExecView(dialog.get()) == cmCancel) return std::nullopt;
  return dialog->GetFileName();
}

}  // namespace wex
