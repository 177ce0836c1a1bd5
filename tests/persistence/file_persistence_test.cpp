// The file utilities: text files, saved records and their queue, configuration files, and
// file names that try to leave their folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "game/persistence/data_controller.h"
#include "game/persistence/data_persistent.h"
#include "game/persistence/data_persistent_save_schedule.h"
#include "game/persistence/json_data.h"
#include "platform/sdl/sdl_image_codec.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

// Drives DataController, DataPersistent, its save queue and JSonData against real files, and
// judges them by the value returned, the files on disk and the log lines. The fixture gives each
// test a new profile folder and a runtime opened on it, and the static file calls resolve plain
// names against that profile's files folder. Album and Badge are the sample records, turned to and
// from JSON by the functions their macros generate. The log is shared by the whole process, so the
// fixture clears it before each test, and counts within a test add up until the next clear.
struct Album {
  static constexpr const char* kRecordType = "Album";
  std::string title;
  int stars = 0;
  std::vector<int> pages;
};
// The generated from_json throws when a listed key is absent or has the wrong type, so a field
// added here becomes required in each text parsed into an Album.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Album, title, stars, pages)

struct Badge {
  static constexpr const char* kRecordType = "Badge";
  std::string label;
  // The queue test relies on this: two Badge objects with the same label count as one record.
  // Album has no equality, so there the same shared object is queued twice.
  bool operator==(const Badge&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Badge, label)

int CountLines(engine::LogLevel level, const std::string& fragment) {
  // Counts lines at exactly this level since the last Log::Clear. A line that holds the fragment
  // twice still counts once.
  int n = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

class FilePersistenceTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so whatever the runtime logged while starting is dropped too
  // and counts begin at zero.
  void SetUp() override { engine::Log::Clear(); }
  engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.profileDir = profile.path();
    return o;
  }
  std::filesystem::path Files() const { return profile.path() / "files"; }
  void Step() { rt.Tick(); }
  std::string SavedTitle(const std::string& file) {
    std::optional<Album> album = DataPersistent::ReadDataExist<Album>(file);
    return album ? album->title : "<none>";
  }

  // Must stay above rt: members are built in order of declaration, and Options() reads this path
  // while rt is being initialised.
  store_test::TempDir profile;
  engine::Runtime rt{Options()};
};

TEST_F(FilePersistenceTest, TextFilesLiveInTheProfileFilesFolder) {
  EXPECT_EQ(DataController::GetFilePath("notes.txt"), (Files() / "notes.txt").string());
  EXPECT_FALSE(DataController::IsExist("notes.txt"));
  EXPECT_EQ(DataController::ReadFromFile("notes.txt"), "");
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "File not found!"), 1);

  ASSERT_TRUE(DataController::WriteToFile("notes.txt", "première ligne"));
  // The second write must replace the first. Were it appended, the earlier line would come first
  // and the parse below would fail.
  ASSERT_TRUE(
      DataController::WriteToFile("notes.txt", R"({"title": "Sea", "stars": 2, "pages": [1, 2]})"));
  EXPECT_TRUE(DataController::IsExist("notes.txt"));
  EXPECT_FALSE(std::filesystem::exists(Files() / "notes.txt.tmp"))
      << "the temporary file is renamed away";
  std::optional<Album> album =
      DataController::ParseTo<Album>(DataController::ReadFromFile("notes.txt"));
  ASSERT_TRUE(album);
  EXPECT_EQ(album->title, "Sea");
  EXPECT_EQ(album->pages, (std::vector<int>{1, 2}));
  EXPECT_FALSE(DataController::ParseTo<Album>("{not json"));
  // Valid JSON of the wrong shape: 5 is no string for title, so the conversion throws and ParseTo
  // has to turn that into no value.
  EXPECT_FALSE(DataController::ParseTo<Album>(R"({"title": 5})"));
}

TEST_F(FilePersistenceTest, AFolderInPlaceOfAFileIsAReadErrorNamingItAndTheReason) {
  std::filesystem::create_directories(Files() / "notes.txt");
  std::filesystem::create_directories(Files() / "album.bin");
  const std::string notes = (Files() / "notes.txt").string();
  const std::string album = (Files() / "album.bin").string();

  EXPECT_EQ(DataController::ReadFromFile("notes.txt"), "");
  EXPECT_EQ(CountLines(engine::LogLevel::Error, notes + ": it is a folder"), 1);
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "File not found!"), 0) << "it is there";

  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>("album.bin"));
  EXPECT_EQ(CountLines(engine::LogLevel::Error, album + ": it is a folder"), 1);
  // No image codec is registered in this test, so the folder has to be noticed before one is
  // needed. The expected count climbs from 1 to 3 because the log is not cleared between readers.
  EXPECT_FALSE(DataPersistent::ReadTexture2D("album.bin", 1, 1));
  EXPECT_EQ(CountLines(engine::LogLevel::Error, album + ": it is a folder"), 2);
  EXPECT_FALSE(JSonData::ReadData<Album>(album));
  EXPECT_EQ(CountLines(engine::LogLevel::Error, album + ": it is a folder"), 3);
}

// Bytes that a damaged disk, another program or a bad copy could leave in a record file.
struct DamagedRecord {
  // Also becomes the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// GoogleTest finds this by argument lookup, so it must stay in the record's namespace. Without it
// a failure would print raw bytes.
void PrintTo(const DamagedRecord& c, std::ostream* os) {
  *os << c.name;
}

// NestedLists(3) gives 81 81 81 00: three lists inside one another around a last element. The
// bytes are complete, and only their depth is unusual.
std::vector<std::uint8_t> NestedLists(std::size_t depth) {
  std::vector<std::uint8_t> bytes(depth, 0x81);  // a list of one element, again and again
  bytes.push_back(0x00);
  return bytes;
}

class DamagedRecordTest : public FilePersistenceTest,
                          public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, ReadsAsNoneWithAnErrorNamingTheFile) {
  const std::vector<std::uint8_t>& bytes = GetParam().bytes;
  std::filesystem::create_directories(Files());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read. A stream creates no folders, hence the call above.
  std::ofstream(Files() / "damaged.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string file = (Files() / "damaged.bin").string();

  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>("damaged.bin"));
  EXPECT_EQ(CountLines(engine::LogLevel::Error, file + " is not a saved record"), 1);
  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>(bytes));
  std::ifstream stream(file, std::ios::binary);
  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>(stream));
  // The reads by name, from bytes and from a stream leave one error each. Bytes carry no file
  // name, so the fragment omits it and also matches the first read's line: 1 + 1 + 1 = 3.
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "is not a saved record"), 3);
}

// The last case is 1,000,001 bytes long. A reader that called itself once per level would need a
// million nested calls and could exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    FilePersistence, DamagedRecordTest,
    ::testing::Values(DamagedRecord{"ListLongerThanTheFile",
                                    {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                      DamagedRecord{
                          "MapLongerThanTheFile",
                          {0xBB, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x60, 0x00}},
                      DamagedRecord{"ListsNestedAMillionDeep", NestedLists(1'000'000)}),
    [](const ::testing::TestParamInfo<DamagedRecord>& info) { return info.param.name; });

TEST_F(FilePersistenceTest, RecordsNestedUpToTheBoundRoundTripAndDeeperOnesAreNotSaved) {
  // Wraps 7 in depth lists, so nested(2) is [[7]]. The explicit array call matters: plain braces
  // around one json value may copy it instead of wrapping it, depending on the compiler.
  auto nested = [](std::size_t depth) {
    nlohmann::json j = 7;
    for (std::size_t i = 0; i < depth; ++i) j = nlohmann::json::array({j});
    return j;
  };
  // The envelope around the record is one level of its own.
  const nlohmann::json deepest = nested(DataPersistent::kMaxRecordNesting - 1);
  // With a bound of 10, say, this is 9 lists plus the envelope, exactly at the bound. The next
  // record would be 10 lists plus the envelope, 11 levels, and is refused.
  ASSERT_TRUE(DataPersistent::SaveDataNoWait<nlohmann::json>("deep.bin", &deepest));
  EXPECT_EQ(DataPersistent::ReadDataExist<nlohmann::json>("deep.bin"), deepest);

  const nlohmann::json tooDeep = nested(DataPersistent::kMaxRecordNesting);
  // The refusal has to come before the file is replaced, since the earlier record is read back
  // under the same name.
  EXPECT_FALSE(DataPersistent::SaveDataNoWait<nlohmann::json>("deep.bin", &tooDeep));
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "deep.bin not saved"), 1);
  EXPECT_EQ(DataPersistent::ReadDataExist<nlohmann::json>("deep.bin"), deepest)
      << "the earlier record is kept";
}

TEST_F(FilePersistenceTest, ARecordReadsBackEqualAndAForeignRecordReadsAsNone) {
  Album album{"Forest", 3, {4, 5, 6}};
  ASSERT_TRUE(DataPersistent::SaveDataNoWait<Album>("album.bin", &album));
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "<color=green>Saving album.bin success!</color>"),
            1);

  std::optional<Album> back = DataPersistent::ReadDataExist<Album>("album.bin");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, "Forest");
  EXPECT_EQ(back->stars, 3);
  EXPECT_EQ(back->pages, album.pages);

  EXPECT_FALSE(DataPersistent::ReadDataExist<Badge>("album.bin")) << "an Album is no Badge";
  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>("missing.bin"));
  std::ofstream(Files() / "garbage.bin") << "not a record at all";
  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>("garbage.bin"));
  EXPECT_FALSE(DataPersistent::ReadDataExist<Album>(std::vector<std::uint8_t>{}));

  std::ifstream stream(Files() / "album.bin", std::ios::binary);
  EXPECT_TRUE(DataPersistent::ReadDataExist<Album>(stream));
  EXPECT_FALSE(stream.is_open()) << "closed after a successful read";

  engine::Log::Clear();
  EXPECT_FALSE(
      DataPersistent::SaveDataNoWait<Album>("none.bin", static_cast<const Album*>(nullptr)));
  EXPECT_FALSE(std::filesystem::exists(Files() / "none.bin"));
  EXPECT_TRUE(engine::Log::Lines().empty()) << "no record: nothing written, nothing logged";

  EXPECT_TRUE(DataPersistent::ClearData("album.bin"));
  EXPECT_FALSE(std::filesystem::exists(Files() / "album.bin"));
}

TEST_F(FilePersistenceTest, TheQueueWritesEachRecordOncePerFileAtTheNextFixedStep) {
  auto album = std::make_shared<const Album>(Album{"Sky", 1, {}});
  // Nothing is written yet; the record waits in the queue with its file name. Repeating the call
  // adds no entry, because name and shared object are the same.
  DataPersistent::SaveData<Album>("first.bin", album);
  DataPersistent::SaveData<Album>("first.bin", album);
  DataPersistent::SaveData<Album>("second.bin", album);
  // Records with their own equality count as the same when equal, but only for one file.
  DataPersistent::SaveData<Badge>("badge_a.bin", std::make_shared<const Badge>(Badge{"gold"}));
  // A different object with an equal label, so here equality decides and not the address.
  DataPersistent::SaveData<Badge>("badge_a.bin", std::make_shared<const Badge>(Badge{"gold"}));
  DataPersistent::SaveData<Badge>("badge_b.bin", std::make_shared<const Badge>(Badge{"gold"}));
  DataPersistentSaveSchedule* schedule = DataPersistentSaveSchedule::instance();
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(schedule->gameObject().name(), "DataPersistentSaveSchedule");
  // Six requests, less the repeats for first.bin and badge_a.bin, leave 4.
  EXPECT_EQ(schedule->queueSave.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(Files() / "first.bin")) << "nothing before the step";

  Step();
  for (const char* file : {"first.bin", "second.bin", "badge_a.bin", "badge_b.bin"}) {
    EXPECT_TRUE(std::filesystem::exists(Files() / file)) << file;
    EXPECT_EQ(CountLines(engine::LogLevel::Info, std::string("Saving ") + file + " success!"), 1)
        << file;
  }
  EXPECT_EQ(DataPersistent::ReadDataExist<Badge>("badge_b.bin"), (Badge{"gold"}));
  EXPECT_TRUE(schedule->queueSave.empty());

  // The same name and object again, but the earlier entry has left the queue, so this one is
  // written too. The log still holds the first save, hence 2.
  DataPersistent::SaveData<Album>("first.bin", album);
  Step();
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Saving first.bin success!"), 2)
      << "every step that finds work writes";
}

TEST_F(FilePersistenceTest, SavesStillQueuedAreWrittenWhenTheirSceneGoesOrTheGameQuits) {
  DataPersistent::SaveData<Album>("level_change.bin",
                                  std::make_shared<const Album>(Album{"Level", 1, {}}));
  // Kept for its address alone: the unload below takes the schedule away with its scene, so it
  // must not be dereferenced afterwards.
  DataPersistentSaveSchedule* before = DataPersistentSaveSchedule::instance();
  rt.world().UnloadAllButSurvivors();
  EXPECT_EQ(SavedTitle("level_change.bin"), "Level")
      << "written as the scene that held the queue unloads";

  DataPersistent::SaveData<Album>("quit.bin", std::make_shared<const Album>(Album{"Quit", 2, {}}));
  DataPersistentSaveSchedule* after = DataPersistentSaveSchedule::instance();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before) << "a new queue for the next scene";
  rt.Quit();
  EXPECT_EQ(SavedTitle("quit.bin"), "Quit") << "written when the game quits, before any fixed step";
}

TEST_F(FilePersistenceTest, FileNamesThatLeaveTheirFolderAreRefused) {
  const std::string outside = (profile.path() / "outside.txt").string();
  // The first three lead to the same outside.txt beside the files folder: in the second, a/..
  // cancels out and the next .. climbs to the profile. A single dot names the folder itself, not a
  // file in it.
  for (const std::string& name :
       std::vector<std::string>{"../outside.txt", "a/../../outside.txt", outside, "", "."}) {
    SCOPED_TRACE(name);
    engine::Log::Clear();
    EXPECT_FALSE(DataController::GetFilePath(name));
    EXPECT_FALSE(DataController::WriteToFile(name, "x"));
    EXPECT_EQ(DataController::ReadFromFile(name), "");
    EXPECT_FALSE(DataController::IsExist(name));
    Album album{"x", 0, {}};
    EXPECT_FALSE(DataPersistent::SaveDataNoWait<Album>(name, &album));
    EXPECT_FALSE(DataPersistent::ReadDataExist<Album>(name));
    EXPECT_FALSE(DataPersistent::ClearData(name));
    // Seven calls above take the name, and each must log its refusal. The clear at the top of the
    // loop makes the count start afresh per name.
    EXPECT_GE(CountLines(engine::LogLevel::Error, "refused the file name"), 7);
    EXPECT_FALSE(std::filesystem::exists(outside));
  }
  // A name that wanders but stays inside is fine.
  EXPECT_TRUE(DataController::WriteToFile("a/../inside.txt", "ok"));
  EXPECT_EQ(DataController::ReadFromFile("inside.txt"), "ok");

  // Outside the persistent folder, a path is the caller's own business.
  Album album{"Free", 1, {}};
  // The very path refused in the loop is accepted with the flag off. The read below has to pass
  // false as well.
  EXPECT_TRUE(
      DataPersistent::SaveDataNoWait<Album>(outside, &album, /*saveInPersistentFolder=*/false));
  EXPECT_TRUE(DataPersistent::ReadDataExist<Album>(outside, false));
}

TEST_F(FilePersistenceTest, SymbolicLinksOutOfTheFolderAreRefusedAndThoseWithinFollowed) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = profile.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(Files() / "kept");
  std::ofstream(elsewhere / "secret.txt") << "secret";
  fs::create_directory_symlink(elsewhere, Files() / "away");
  fs::create_symlink(elsewhere / "secret.txt", Files() / "secret.txt");
  fs::create_directory_symlink(Files() / "kept", Files() / "alias");
  // None of these names holds a .. or is absolute, so checking the text is not enough and links
  // have to be resolved. away/new.txt does not exist yet, so the link must be noticed in the part
  // of the path that does.
  for (const std::string name : {"away/new.txt", "away/secret.txt", "secret.txt"}) {
    SCOPED_TRACE(name);
    engine::Log::Clear();
    EXPECT_FALSE(DataController::WriteToFile(name, "x"));
    EXPECT_EQ(DataController::ReadFromFile(name), "");
    Album album{"x", 0, {}};
    EXPECT_FALSE(DataPersistent::SaveDataNoWait<Album>(name, &album));
    EXPECT_GE(CountLines(engine::LogLevel::Error, "a symbolic link takes it out of"), 3);
  }
  EXPECT_FALSE(fs::exists(elsewhere / "new.txt"));
  std::ifstream secret(elsewhere / "secret.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "secret");
  EXPECT_TRUE(DataController::WriteToFile("alias/inside.txt", "ok")) << "a link that stays inside";
  EXPECT_EQ(DataController::ReadFromFile("kept/inside.txt"), "ok");
}

TEST_F(FilePersistenceTest, ConfigurationFilesRoundTripInTheConfigFolder) {
  store_test::TempDir content;
  // The content root is set for the whole process, not for this test's runtime, so the last line
  // of the test puts the usual folder back.
  engine::Content::SetRoot(content.path());
  Album album{"Config", 2, {7}};
  ASSERT_TRUE(JSonData::SavingData("albums", album));
  const std::string path = (content.path() / "config" / "albums.json").string();
  EXPECT_EQ(JSonData::ConfigPath("albums"), path);
  EXPECT_EQ(
      CountLines(engine::LogLevel::Info, "<color=green>Saving data to " + path + " done!</color>"),
      1);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "\"title\":\"Config\""), 1);
  std::optional<Album> back = JSonData::ReadData<Album>(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pages, (std::vector<int>{7}));
  EXPECT_FALSE(JSonData::ReadData<Album>((content.path() / "config" / "none.json").string()));
  const std::string broken = (content.path() / "config" / "broken.json").string();
  // The value of stars is missing on the second line. The library's message gives that place, and
  // the expected log line puts the file's path in front of it.
  std::ofstream(broken) << "{\"title\": \"Config\",\n \"stars\": }";
  EXPECT_FALSE(JSonData::ReadData<Album>(broken));
  EXPECT_EQ(CountLines(engine::LogLevel::Error, broken + ": [json.exception.parse_error"), 1)
      << "the file and the place in it";
  EXPECT_FALSE(JSonData::SavingData("../escape", album));
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
}

TEST_F(FilePersistenceTest, ImagesAreSavedAsPngAndReadBackAtTheirOwnSize) {
  // Two pixels of four bytes each. The alpha of 128 in the second shows whether partial
  // transparency survives the round trip.
  engine::RgbaImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
  EXPECT_FALSE(DataPersistent::SaveTexture2D("shot.png", image)) << "no codec yet";
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "no image codec"), 1);

  rt.SetService<engine::ImageCodec>(platform::CreateSdlImageCodec());
  ASSERT_TRUE(DataPersistent::SaveTexture2D("shot.png", image));
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "<color=green>Saving shot.png success!</color>"), 1);
  // A PNG file starts with one non-text byte followed by these three letters, hence the offset of
  // 1.
  EXPECT_EQ(store_test::ReadBytes(Files() / "shot.png").substr(1, 3), "PNG");
  // The 8 by 8 asked for does not scale the result, which comes back as 2 by 1.
  std::optional<engine::RgbaImage> back = DataPersistent::ReadTexture2D("shot.png", 8, 8);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 2);
  EXPECT_EQ(back->height, 1);
  EXPECT_EQ(back->rgba, image.rgba);

  std::ofstream(Files() / "broken.png") << "not an image";
  EXPECT_FALSE(DataPersistent::ReadTexture2D("broken.png", 1, 1));
  EXPECT_FALSE(DataPersistent::ReadTexture2D("missing.png", 1, 1));
  // 3 by 3 pixels at four bytes each need 36 bytes and this has 2, so it must be refused.
  EXPECT_FALSE(DataPersistent::SaveTexture2D("odd.png", engine::RgbaImage{3, 3, {1, 2}}));
  EXPECT_FALSE(DataPersistent::SaveTexture2D("../escape.png", image));
}

}  // namespace
}  // namespace piecewise
