/*
 * Walks the create-room wizard through its three pages (name and limits, mode, map) with taps and
 * typed text, and checks what it stores and which room it asks for. The controls write to static
 * values in PanelCreate, from which RoomSettings builds the request. Some tests add a real rooms
 * server: Connect starts it and joins the "eu" region, Guest adds a second client, and Until runs
 * frames while the answers travel. As the stored values, maps and network manager outlive a test,
 * SetUp and TearDown reset them around each one.
 */
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"
#include "frame/sound/VEAudioPlayer.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "tests/network/RegionServers.h"
#include "tests/services/rooms/TestClient.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelCreate.h"
#include "ui/panels/PanelCreateTab1.h"
#include "ui/panels/PanelCreateTab2.h"
#include "ui/panels/PanelCreateTab3.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelTabPages.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "world/GameMapMeta.h"
#include "world/MapsManager.h"

using paneltest::PanelsFixture;

namespace {

// The room list the wizard is opened from.
class PanelRoomsStandIn : public PanelBase {};

// A small picture in two colours, so that a row's picture shows where it is drawn.
std::shared_ptr<engine::Texture2D> Picture(uint8_t r, uint8_t g, uint8_t b) {
  auto picture = std::make_shared<engine::Texture2D>(32, 24, engine::Color32{r, g, b, 255});
  // Darkens rows 0 to 7, a third of the height, so the picture also shows which way up it is
  // drawn.
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 8; ++y) picture->SetPixel(x, y, engine::Color32{40, 40, 40, 255});
  return picture;
}

void AddMap(const std::string& name, int size, bool playable, std::shared_ptr<engine::Texture2D> icon) {
  auto meta = std::make_unique<GameMapMeta>(name, Vector3i(0, 0, 0), Vector3i(size, 40, size),
                                            Vector3i(1, 4, 1), Vector3i(size - 1, 4, size - 1));
  // The record is filled in before it is handed over, because the manager owns it after the move
  // and meta is then empty.
  meta->icon = std::move(icon);
  meta->hasContainer = playable;
  MapsManager::RegisterMapMeta(std::move(meta));
}

// The wizard over a real rooms server ("eu"), opened from a room list stand-in, with three playable
// maps and one that is not.
class PanelCreateTest : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    // Settings live in memory, so a test starts without stored room defaults and leaves none on
    // the machine. This comes before Build, which creates the defaults from them.
    engine::Prefs::OpenInMemory();
    NetworksManager::Reset();
    VEStorage::Reset();
    MapsManager::Reset();
    AddMap("SandStorm", 96, true, Picture(220, 180, 90));
    AddMap("Silo", 64, true, Picture(120, 140, 160));
    // The unplayable map sits between playable ones, so a list that wrongly kept it would shift
    // the rows: Temple is row 2 only when Dust is left out.
    AddMap("Dust", 80, false, nullptr);
    AddMap("Temple", 128, true, Picture(90, 170, 90));
    PanelProfile::nickName = std::make_unique<ConfigStringValue>("ProfileNickName", "Nick");
    for (const char* name : {"UIChoose", "UITab"}) {
      engine::AudioClip clip;
      clip.sampleRate = 8000;
      clip.channels = 1;
      // 80000 samples at 8000 per second make a clip of 10 seconds.
      clip.samples.assign(80000, 1000);
      engine::AudioSystem::AddItem(name, name, clip);
    }
    Build();
  }
  void TearDown() override {
    PanelsFixture::TearDown();
    // The room defaults and the nickname are static and would otherwise carry over into the next
    // test.
    PanelCreate::DoDropStore();
    PanelProfile::nickName.reset();
    MapsManager::Reset();
    NetworksManager::Reset();
    VEStorage::Reset();
  }

  // Builds the panels (and so the room defaults) as the start-up does.
  void Build() {
    engine::SceneObject* persistent = engine::SceneObject::Create("Persistent");
    engine::SceneObject::DontDestroyOnLoad(persistent);
    // The network manager is later set up on this same object, and Connect looks for the lobby
    // beneath it.
    network = persistent;
    PanelsManager::InitPanelsManager(&persistent->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      // The callback gets a layer number, and both panels are registered only for layer 1.
      if (layer != PanelsManager::PANELS_LAYER_1) return;
      PanelsManager::RegisterPanel<PanelRoomsStandIn>(layer);
      PanelsManager::RegisterPanel<PanelCreate>(layer);
    });
    rooms = PanelsManager::GetUIPanel<PanelRoomsStandIn>();
    create = PanelsManager::GetUIPanel<PanelCreate>();
    ASSERT_NE(create, nullptr);
  }
  // Opened from the room list, as its create button does; a showing wizard is shown anew.
  void Open() {
    create->HidePanel();
    rooms->HidePanel();
    // The room list is passed as the panel to go back to, which is how Prev on the first page
    // finds it.
    PanelsManager::ShowUIPanel<PanelCreate>({rooms});
    StepSeconds(0.1f);
  }

  // The network manager on the real servers, connected to "eu"; the screens' hooks recorded.
  void Connect() {
    ASSERT_TRUE(servers_.Start());
    NetworksManager::settings.enabledRegions = {"eu", "us"};
    auto& hooks = NetworksManager::frontEnd;
    hooks.localIdentify = [] { return std::string("device0identify"); };
    hooks.hideBlocking = [] { PanelsManager::HideUIPanel<PanelBlocking>(); };
    hooks.showMessage = [](const std::string& text) { PanelsManager::ShowUIPanel<PanelPopupOk>({text}); };
    hooks.playUIError = [] { VEAudioPlayer::PlayUIError(); };
    // Entering the game is only counted. No game scene loads, so ListedForGuest does what the
    // tests need of it.
    hooks.enterGame = [this] { ++entered; };
    NetworksManager::InitNetworksManager(network);
    auto* lobby = network->GetComponentInChildren<NetworkLobby>();
    ASSERT_NE(lobby, nullptr);
    // Connecting is a routine that moves on with the frames, so the wait below has to run them.
    runner->StartRoutine(lobby->DoConnectingRegion(NetworkGlobal::FindRegion(CloudRegionCode::eu)));
    ASSERT_TRUE(Until([] { return NetworkLobby::isConnected(); }));
  }

  bool Until(const std::function<bool()>& condition, int timeoutMs = 8000) {
    // The limit is in real time, because the server answers in its own time. Each turn moves game
    // time by 1/60 s but may take little more than the 1 ms sleep, so game timers can run well
    // ahead of the clock on the wall.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Step(1.f / 60.f);
      // Guests have no frame loop of their own; without this they would take in nothing from the
      // server.
      for (auto& g : guests) g->client.Pump();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Needs a started server, since it connects to that server's port. The returned reference stays
  // valid when more guests are added, because the list holds pointers and the clients themselves
  // do not move.
  TestClient& Guest(const std::string& name) {
    guests.push_back(std::make_unique<TestClient>(name));
    TestClient& g = *guests.back();
    EXPECT_TRUE(
        g.client.Connect("127.0.0.1", servers_.server->tcpPort, NetworksManager::NETWORK_VERSION, name));
    EXPECT_TRUE(Until([&] { return g.client.IsConnected(); }));
    return g;
  }

  static bool IsUp(const char* panel) {
    PanelBase* found = PanelsManager::GetUIPanel(panel);
    return found && found->isShown();
  }
  int Page() const { return create->tabPages()->GetActivedTabPageIndex(); }
  // On the last page the same button creates the room, so a third Next from the first page sends
  // the request.
  void Next() { Tap(OffCentre(WidgetEx::ButtonSprite(create->buttonNext()))); }
  void Prev() { Tap(OffCentre(WidgetEx::ButtonSprite(create->buttonPrev()))); }
  static std::string Status(engine::UISprite* s) { return s->spriteName(); }
  std::string MapStatus(const std::string& name) const {
    for (const auto& [map, sprite] : create->tab3()->status())
      if (map->name == name) return sprite->spriteName();
    // Words rather than an empty result, so that a failed comparison says the map was not offered.
    return "no row";
  }
  // The wizard made this device's room: it is opened for the lobby, where the guest finds it.
  const engine::rooms::RoomSummary* ListedForGuest(TestClient& guest) {
    // Relies on entered being 0 before the room is asked for; a count left from an earlier room
    // would end this wait at once.
    EXPECT_TRUE(Until([&] { return entered > 0; }));
    const auto* current = NetworksManager::service().CurrentRoom();
    if (!current) return nullptr;
    // Copied, so the waits below do not depend on the room pointer while frames run.
    const std::string id = current->id;
    NetworksManager::service().ResumeDispatch();
    // The guest's list shows the room only after this, hence the wait that follows.
    NetworksManager::service().SetRoomFlags(true, true);
    EXPECT_TRUE(Until([&] { return guest.Listed(id) != nullptr; }));
    return guest.Listed(id);
  }

  RegionServers servers_;
  engine::SceneObject* network = nullptr;
  PanelRoomsStandIn* rooms = nullptr;
  PanelCreate* create = nullptr;
  std::vector<std::unique_ptr<TestClient>> guests;
  int entered = 0;
};

}  // namespace

TEST_F(PanelCreateTest, FirstRunShowsTheDefaultsAndRemembersThem) {
  Open();
  EXPECT_EQ(Page(), 0);
  PanelCreateTab1* basic = create->tab1();
  const std::string name = basic->inputName()->value();
  // "Room " and four digits, as in "Room 0427".
  ASSERT_EQ(name.size(), 9u) << name;
  EXPECT_EQ(name.substr(0, 5), "Room ");
  EXPECT_EQ(name.find_first_not_of("0123456789", 5), std::string::npos) << name;
  EXPECT_EQ(basic->labelCapacity()->text(), ">> 16 Players <<");
  EXPECT_EQ(basic->labelTime()->text(), ">> 30 Minutes <<");
  EXPECT_FALSE(basic->widgetPassword()->sceneObject()->activeSelf());
  EXPECT_EQ(Status(basic->togglePassword()), "RadioOff");
  ExpectVisibleWidgetsSized(create->transform());

  Next();
  ASSERT_EQ(Page(), 1);
  ExpectVisibleWidgetsSized(create->transform());
  const auto& modes = create->tab2()->modes();
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].name, "Team Mode");
  EXPECT_EQ(Status(modes[0].status), "IconEnabled");
  EXPECT_EQ(Status(modes[1].status), "IconDisabled");
  Tap(OffCentre(create->tab2()->rows()[2]));  // capture the flag
  // The row's position is not the stored number: row 2 is mode 1, and row 1, the knife mode, is
  // mode 2.
  EXPECT_EQ(PanelCreate::roomMode->Value(), 1);
  EXPECT_EQ(Status(modes[2].status), "IconEnabled");
  EXPECT_EQ(Status(modes[0].status), "IconDisabled");
  EXPECT_GE(Played("UIChoose"), 1);

  Next();
  ASSERT_EQ(Page(), 2);
  ExpectVisibleWidgetsSized(create->transform());
  EXPECT_EQ(create->tab3()->rows().size(), 3u) << "the map without a container is not offered";
  EXPECT_EQ(MapStatus("SandStorm"), "IconEnabled");
  EXPECT_EQ(MapStatus("Silo"), "IconDisabled");
  // Row 2 is Temple, the fourth map registered, because Dust has no row.
  Tap(OffCentre(create->tab3()->rows()[2]));
  EXPECT_EQ(PanelCreate::roomMap->Value(), "Temple");
  EXPECT_EQ(MapStatus("Temple"), "IconEnabled");
  EXPECT_EQ(MapStatus("SandStorm"), "IconDisabled");

  // The next run starts from what was stored.
  PanelCreate::DoCreateStore();
  // The random name was stored on the first run. If it were drawn again, the digits would almost
  // surely differ.
  EXPECT_EQ(PanelCreate::roomName->Value(), name);
  EXPECT_EQ(PanelCreate::roomMode->Value(), 1);
  EXPECT_EQ(PanelCreate::roomMap->Value(), "Temple");
}

TEST_F(PanelCreateTest, BackStepsAPageAndLeavesFromTheFirst) {
  Open();
  Next();
  Next();
  EXPECT_EQ(Page(), 2);
  Prev();
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(create->isShown());
  Prev();
  EXPECT_EQ(Page(), 0);
  // On the first page there is no page to step back to, so the wizard closes and the room list
  // given to Open returns.
  Prev();
  EXPECT_FALSE(create->isShown());
  EXPECT_TRUE(rooms->isShown());
  EXPECT_GE(Played("UIClose"), 3);
  // A new showing starts on the first page.
  Open();
  Next();
  // Opened again from the second page, to show that the page is not remembered.
  Open();
  EXPECT_EQ(Page(), 0);
}

TEST_F(PanelCreateTest, SlidersReachEveryWholeValueAndTheTopOnlyAtTheEnd) {
  struct Case {
    int low, high;
  };
  for (const Case c : {Case{8, 24}, Case{15, 30}}) {
    // Values are cut down, not rounded: 0.999 on 8 to 24 is 23.984 and gives 23, and on 15 to 30
    // it is 29.985 and gives 29. Only a full 1 reaches the top.
    EXPECT_EQ(PanelCreateTab1::SliderToValue(c.low, c.high, 0.999f), c.high - 1);
    EXPECT_EQ(PanelCreateTab1::SliderToValue(c.low, c.high, 1.f), c.high);
    EXPECT_EQ(PanelCreateTab1::SliderToValue(c.low, c.high, 0.f), c.low);
    // Because values are cut down, a slider position that came back a hair too low would lose a
    // whole step. Each value must therefore survive the way to the slider and back.
    for (int v = c.low; v <= c.high; ++v)
      EXPECT_EQ(
          PanelCreateTab1::SliderToValue(c.low, c.high, PanelCreateTab1::ValueToSlider(c.low, c.high, v)), v)
          << v;
  }
  Open();
  PanelCreateTab1* basic = create->tab1();
  // Setting the slider in code has the effect of a drag: the stored value and the label both
  // follow.
  basic->sliderCapacity()->SetValue(0.999f);
  EXPECT_EQ(PanelCreate::roomCapacity->Value(), 23);
  EXPECT_EQ(basic->labelCapacity()->text(), ">> 23 Players <<");
  basic->sliderTime()->SetValue(1.f);
  EXPECT_EQ(PanelCreate::roomTime->Value(), 30);
  basic->sliderTime()->SetValue(0.f);
  EXPECT_EQ(basic->labelTime()->text(), ">> 15 Minutes <<");
  // A showing puts the stored values back without moving them.
  for (int time = 15; time <= 30; ++time) {
    // Showing the page sets the slider, and the slider writes to the stored value. A conversion
    // that lost a step would lower the setting with every opening, so all 16 values are tried.
    PanelCreate::roomTime->Value(time);
    Open();
    EXPECT_EQ(PanelCreate::roomTime->Value(), time);
    EXPECT_EQ(basic->labelTime()->text(), ">> " + std::to_string(time) + " Minutes <<");
  }
}

TEST_F(PanelCreateTest, StoredDefaultsARoomCannotHaveAreBroughtIntoRange) {
  struct Case {
    int capacity, time, mode;
    std::string map;
    int wantCapacity, wantTime, wantMode;
    std::string wantMap;
  };
  // Capacity is held to 8 to 24, time to 15 to 30 and mode to 0 to 2, so 3 players become 8, 45
  // minutes become 30 and mode 7 becomes 2. A map that is unknown or not playable gives way to
  // SandStorm. The last row uses the ends of the int range; the lowest is written as a subtraction
  // because its digits alone do not fit an int.
  const Case cases[] = {
      {16, 45, 0, "Silo", 16, 30, 0, "Silo"},
      {16, 10, 2, "Temple", 16, 15, 2, "Temple"},
      {3, 20, 7, "Nowhere", 8, 20, 2, "SandStorm"},
      {99, 30, -1, "Dust", 24, 30, 0, "SandStorm"},  // a map without its container is not playable
      {-2147483647 - 1, 2147483647, 1, "../Silo", 8, 30, 1, "SandStorm"},
  };
  for (const Case& c : cases) {
    // The values of the previous case are dropped first, so that DoCreateStore reads the settings
    // written below.
    PanelCreate::DoDropStore();
    engine::Prefs::SetInt("CreateRoomCapacity", c.capacity);
    engine::Prefs::SetInt("CreateRoomTime", c.time);
    engine::Prefs::SetInt("CreateRoomMode", c.mode);
    engine::Prefs::SetString("CreateRoomMap", c.map);
    PanelCreate::DoCreateStore();
    const std::optional<NetworkRoomSettings> room = PanelCreate::RoomSettings();
    ASSERT_TRUE(room) << c.map;
    EXPECT_EQ(room->roomCapacity, c.wantCapacity) << c.capacity;
    EXPECT_EQ(room->roomTime, c.wantTime) << c.time;
    EXPECT_EQ(static_cast<int>(room->roomMode), c.wantMode) << c.mode;
    EXPECT_EQ(room->roomMap, c.wantMap) << c.map;
    EXPECT_EQ(room->nickName, "Nick");
    // Written back, so the next run reads the values in range.
    EXPECT_EQ(engine::Prefs::GetInt("CreateRoomCapacity"), c.wantCapacity);
    EXPECT_EQ(engine::Prefs::GetInt("CreateRoomTime"), c.wantTime);
    EXPECT_EQ(engine::Prefs::GetInt("CreateRoomMode"), c.wantMode);
    EXPECT_EQ(engine::Prefs::GetString("CreateRoomMap"), c.wantMap);
  }
  // Without a default map the first playable one stands in; without any, no room is asked for.
  MapsManager::Reset();
  // SandStorm is gone as well, so the usual default cannot step in and the choice falls to Silo.
  AddMap("Silo", 64, true, Picture(1, 2, 3));
  PanelCreate::roomMap->Value("Gone");
  ASSERT_TRUE(PanelCreate::RoomSettings());
  EXPECT_EQ(PanelCreate::roomMap->Value(), "Silo");
  MapsManager::Reset();
  EXPECT_FALSE(PanelCreate::RoomSettings());
}

TEST_F(PanelCreateTest, PasswordRowIsMaskedAndAHiddenPasswordIsCleared) {
  Open();
  PanelCreateTab1* basic = create->tab1();
  engine::UIInput* input = basic->inputPassword();
  EXPECT_EQ(input->inputType(), engine::UIInput::InputType::Password);
  Tap(OffCentre(basic->togglePassword()));
  EXPECT_EQ(Status(basic->togglePassword()), "RadioOn");
  ASSERT_TRUE(basic->widgetPassword()->sceneObject()->activeSelf());
  EXPECT_EQ(input->value(), "");
  EXPECT_GE(Played("UITab"), 1);
  // A colour code is typed on purpose: it must be kept letter for letter as part of the password
  // and must not act as markup in the label.
  input->Insert("[FF0000]x");
  EXPECT_EQ(PanelCreate::roomPassword, "[FF0000]x");
  EXPECT_FALSE(input->label()->supportEncoding());
  EXPECT_EQ(input->label()->text().find("FF0000"), std::string::npos) << "masked";
  // Off: the row hides and the password is gone.
  Tap(OffCentre(basic->togglePassword()));
  EXPECT_FALSE(basic->widgetPassword()->sceneObject()->activeSelf());
  EXPECT_EQ(PanelCreate::roomPassword, "");
  // Typed, then the page shown again: hidden again, and cleared with it.
  Tap(OffCentre(basic->togglePassword()));
  input->Insert("secret");
  // Opened while the row is on and filled, so this showing itself has to hide the row and clear
  // the text.
  Open();
  EXPECT_FALSE(basic->widgetPassword()->sceneObject()->activeSelf());
  EXPECT_EQ(PanelCreate::roomPassword, "");
  // The name input shows outside text as typed.
  basic->inputName()->SetValue("[55FF55]Mine");
  EXPECT_EQ(PanelCreate::roomName->Value(), "[55FF55]Mine");
  EXPECT_FALSE(basic->inputName()->label()->supportEncoding());
}

TEST_F(PanelCreateTest, CreatesTheRoomOnTheServerWithAndWithoutItsPassword) {
  struct Case {
    const char* label;
    bool typePassword;
    bool hideItAgain;  // typed, then the toggle turned off before creating
    bool wantMarker;
  };
  // The third case matters most: a password typed and then hidden must lead to an open room, not
  // to one locked with a password the player no longer sees.
  const Case cases[] = {
      {"password", true, false, true},
      {"no password", false, false, false},
      {"hidden password", true, true, false},
  };
  Connect();
  TestClient& guest = Guest("guest");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // ListedForGuest waits for this to rise, so the count of the previous case must not remain.
    entered = 0;
    Open();
    PanelCreateTab1* basic = create->tab1();
    basic->inputName()->SetValue(std::string("<My> ") + c.label);
    basic->sliderCapacity()->SetValue(1.f);
    // Half way from 15 to 30 is 22.5, cut down to the 22 expected below.
    basic->sliderTime()->SetValue(0.5f);
    if (c.typePassword) {
      Tap(OffCentre(basic->togglePassword()));
      basic->inputPassword()->Insert("Open Sesame");
      if (c.hideItAgain) Tap(OffCentre(basic->togglePassword()));
    }
    Next();
    Tap(OffCentre(create->tab2()->rows()[1]));  // knife
    Next();
    Tap(OffCentre(create->tab3()->rows()[1]));  // Silo
    // The third Next, on the map page, sends the request, and the blocking overlay goes up while
    // the answer is awaited.
    Next();
    EXPECT_TRUE(IsUp("PanelBlocking"));
    const auto* listed = ListedForGuest(guest);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->maxPlayers, 24);
    EXPECT_EQ(listed->properties.at("RoomName"), std::string("<My> ") + c.label);
    EXPECT_EQ(listed->properties.at("CreatedBy"), "Nick");
    EXPECT_EQ(listed->properties.at("MapName"), "Silo");
    EXPECT_EQ(listed->properties.at("RoundTime"), "22");
    EXPECT_EQ(listed->properties.at("GameMode"), "2");
    // The listing only marks that a password exists. The text itself must not appear in the
    // marker, in any other listed property or in the server's log.
    const std::string marker = listed->properties.at("Password");
    EXPECT_EQ(marker.empty(), !c.wantMarker) << marker;
    EXPECT_EQ(marker.find("Sesame"), std::string::npos);
    for (const auto& [key, value] : listed->properties)
      EXPECT_EQ(value.find("Sesame"), std::string::npos) << key;
    EXPECT_EQ(servers_.server->Log().find("Sesame"), std::string::npos);
    // A room without a password lets anyone in without one.
    const std::string id = NetworksManager::service().CurrentRoom()->id;
    // Cleared, so that a refused join from an earlier case cannot pass for this one.
    guest.events.clear();
    guest.client.JoinRoom(id, "");
    if (c.wantMarker) {
      EXPECT_TRUE(Until([&] { return guest.SawPrefix("join-failed"); }));
    } else {
      EXPECT_TRUE(Until([&] { return guest.client.CurrentRoom() != nullptr; }));
      // The guest leaves again so that it can see the next room in the list and try to join it.
      guest.client.LeaveRoom();
      EXPECT_TRUE(Until([&] { return guest.client.CurrentRoom() == nullptr; }));
    }
    NetworksManager::service().LeaveRoom();
    // Both conditions are needed before the next case: the old room is gone and the client is back
    // in the lobby, from where a room can be created.
    ASSERT_TRUE(Until(
        [] { return NetworksManager::service().CurrentRoom() == nullptr && NetworkLobby::isConnected(); }));
    PanelsManager::HideUIPanel<PanelBlocking>();
  }
}

TEST_F(PanelCreateTest, AFailedOrUnansweredCreationEndsInTheErrorPopup) {
  // Not connected: the service refuses at once.
  NetworksManager::InitNetworksManager(network);
  // The hooks are set here without Connect, so no server is running and the request has nowhere to
  // go.
  NetworksManager::frontEnd.hideBlocking = [] { PanelsManager::HideUIPanel<PanelBlocking>(); };
  NetworksManager::frontEnd.showMessage = [](const std::string& text) {
    PanelsManager::ShowUIPanel<PanelPopupOk>({text});
  };
  NetworksManager::frontEnd.playUIError = [] { VEAudioPlayer::PlayUIError(); };
  NetworksManager::frontEnd.enterGame = [this] { ++entered; };
  Open();
  Next();
  Next();
  Next();
  ASSERT_TRUE(Until([] { return IsUp("PanelPopupOk"); }, 3000));
  EXPECT_FALSE(IsUp("PanelBlocking"));
  // Staying on the last page lets the player try again at once, as the single Next further down
  // does.
  EXPECT_EQ(Page(), 2) << "the wizard stays on its last page";
  EXPECT_GE(Played("UIError"), 1);
  auto labels =
      PanelsManager::GetUIPanel("PanelPopupOk")->sceneObject()->GetComponentsInChildren<engine::UILabel>();
  bool said = false;
  for (auto* label : labels) said |= label->text().find(PanelCreate::FAILED_TEXT) != std::string::npos;
  EXPECT_TRUE(said);
  PanelsManager::HideUIPanel("PanelPopupOk");

  // A server that never answers: the overlay gives up with its own popup.
  Connect();
  // The process is frozen but its connections stay open, so the client sees silence and not a lost
  // connection.
  servers_.server->Signal(SIGSTOP);
  Next();
  ASSERT_TRUE(IsUp("PanelBlocking"));
  // Game time runs half a second past the overlay's limit while the server stays frozen.
  StepSeconds(PanelBlocking::TIMEOUT + 0.5f);
  // Woken before the checks, so that a failing one cannot end the test with the server still
  // frozen.
  servers_.server->Signal(SIGCONT);
  EXPECT_FALSE(IsUp("PanelBlocking"));
  ASSERT_TRUE(IsUp("PanelPopupOk"));
  said = false;
  labels =
      PanelsManager::GetUIPanel("PanelPopupOk")->sceneObject()->GetComponentsInChildren<engine::UILabel>();
  for (auto* label : labels) said |= label->text().find(PanelBlocking::TIMEOUT_TEXT) != std::string::npos;
  EXPECT_TRUE(said);
  // The stopped wait no longer reacts when the server wakes up.
  Until([] { return false; }, 500);
  // An answer that arrives after the overlay gave up must not take the player into a room.
  EXPECT_EQ(entered, 0);
}

TEST_F(PanelCreateTest, RenderEachPage) {
  // Opened on the first use and then kept: release gives up ownership, so the window is not closed
  // when the test ends.
  static engine::Window* window =
      engine::Window::Open("create", 64, 64, true).release();  // kept for the process
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  root->sceneObject()->SetActive(false);
  // The angle brackets show in the picture whether the name is drawn as typed.
  PanelCreate::roomName->Value("Friday <Night> Room");
  Open();
  StepSeconds(0.3f);
  const char* names[] = {"screens_PanelCreate1Basic.png", "screens_PanelCreate2Mode.png",
                         "screens_PanelCreate3Map.png"};
  for (int page = 0; page < 3; ++page) {
    // Pages are chosen directly, because Next on the last one would ask for a room.
    create->tabPages()->ShowTabPageIndex(page);
    if (page == 0) {
      // Each showing of the page hides the password row: it is turned on after.
      Tap(OffCentre(create->tab1()->togglePassword()));
      create->tab1()->inputPassword()->Insert("secret");
    }
    StepSeconds(0.2f);
    ASSERT_TRUE(RenderToFile(*device, names[page])) << names[page];
  }
}
