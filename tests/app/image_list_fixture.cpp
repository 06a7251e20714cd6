/*
 * Prepares each test's data and window. It writes kImages small FITS files of 16 int16 pixels into
 * the station folder, all with one date and each with its own time. It adds a directory file
 * naming them one per CRLF-ended line, starts the main window with the recording view and answers
 * the run selection with the first dataset. The other methods later play the user in the site
 * selection and directory list, and read list widgets back as strings.
 */
#include "image_list_fixture.h"

#include "../imagefiles/fits_fixtures.h"
#include "platform/qt_text.h"

namespace ombra {

// Plain concatenation of the 1-based index: i = 2 gives "LEtrv040608t0530.fts".
std::string ImageListTest::ImageName(int i) { return "LEtrv040608t05" + std::to_string(i + 1) + "0.fts"; }

void ImageListTest::SetUp() {
  MainWindowTest::SetUp();
  std::string directory;
  for (int i = 0; i < kImages; ++i) {
    directory += ImageName(i) + "\r\n";
    // i = 2 gives '05:30:30', quoted as a FITS string value; pixels of 100 * i tell the images
    // apart.
    const std::string time = "'05:" + std::to_string(i + 1) + "0:30'";
    test::WriteFileBytes(LeFolder() + ImageName(i),
                         test::FitsBytes(test::ImageCards(16, 4, 4, {test::Card("DATE-OBS", "'2004/06/08'"),
                                                                    test::Card("TIME-OBS", time)}),
                                         test::Int16Data(std::vector<std::int16_t>(16, static_cast<std::int16_t>(100 * i)))));
  }
  test::WriteFileBytes(LeFolder() + "LEtrv040608.dir", directory);
  InstallOptions(/*login_required=*/false);
  window_ = Start();
  window_->SetImageView(&view_);
  // The handler must be installed before OnSelectDataset, which opens the run selection and waits
  // for it; row 0 is the first dataset.
  ui_.OnDialog([](QDialog& dialog) {
    auto& runs = static_cast<RunSelectionDialog&>(dialog);
    runs.DatasetList()->setCurrentRow(0);
    runs.OnRunSelection();
    return dialog.result();
  });
  window_->OnSelectDataset();
}

std::function<int(QDialog&)> ImageListTest::ChooseSite(int row) {
  return [row](QDialog& dialog) {
    auto& sites = static_cast<SiteSelectionDialog&>(dialog);
    sites.SiteList()->setCurrentRow(row);
    sites.OnLoadSelection();
    return dialog.result();
  };
}

void ImageListTest::LoadDirectory(int row) {
  ui_.OnDialog(ChooseSite(row));
  window_->OnLoadDirectory();
}

void ImageListTest::LoadLines(const std::vector<int>& rows) {
  QListWidget& directory = List("directoryList");
  // Clearing first keeps an earlier selection from joining the load; an empty `rows` leaves
  // nothing selected.
  directory.clearSelection();
  for (int row : rows) directory.item(row)->setSelected(true);
  Trigger("loadSelectedImagesAction");
}

std::vector<std::string> ImageListTest::Lines(const char* list) const {
  std::vector<std::string> lines;
  const QListWidget& widget = List(list);
  for (int i = 0; i < widget.count(); ++i) lines.push_back(FromQString(widget.item(i)->text()));
  return lines;
}

}  // namespace ombra
