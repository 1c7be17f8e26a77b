/*
 * Runs a full-screen movie player: a video view, a top bar with done, elapsed time, scrubber and
 * time left, and a bottom bar with play/pause. viewDidLoad builds these views and hooks the
 * player's frame callback and end-of-item delegate to refreshControls, then calls load. A file URL
 * opens at once; a web address is first downloaded to a file that the controller then owns and
 * deletes. open prepares the item in the background and play installs it; failures show a status
 * text. refreshControls derives every control's state from the player, so each step that changes
 * playback calls it.
 */
#include "platform/services/MoviePlayerViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/Background.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/net/RequestChannel.h"
#include "platform/net/UrlError.h"
#include "platform/services/FileURL.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace services {

namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kBarHeight = 44;
constexpr double kBottomBarHeight = 64;
constexpr double kTimeWidth = 44;
const gfx::Color kBarColor = gfx::Color::white(0.1, 0.75);

bool isWebAddress(const std::string& url) {
  auto lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("http://") || lower.starts_with("https://");
}

// "m:ss" of whole seconds (the seconds begun count for the time left, the ones ended for the time
// played).
std::string clockText(double seconds, bool roundUp) {
  const double clamped = std::max(0.0, seconds);
  // The 1e-6 nudge stops float noise from tipping a whole second: 59.9999995 played floors to 60
  // (1:00), and 0.0000005 left ceils to 0. For example, 75.2 s shows 1:16 left but 1:15 played.
  const long whole = static_cast<long>(roundUp ? std::ceil(clamped - 1e-6) : std::floor(clamped + 1e-6));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// The play and pause button: a triangle while paused, two bars while playing.
class PlaybackButton : public ui::Button {
 public:
  void setPlaying(bool playing) {
    playing_ = playing;
    // While playing, the button carries the pause label; while paused, it carries the play label.
    setAccessibilityLabel(playing ? MoviePlayerViewController::kPauseLabel : MoviePlayerViewController::kPlayLabel);
    setNeedsDisplay();
  }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override {
    ui::Button::draw(context, rect);
    const gfx::Rect b = bounds();
    const double cx = b.midX(), cy = b.midY();
    context.saveState();
    context.setFillColor(isHighlighted() ? gfx::Color::lightGrayColor() : gfx::Color::whiteColor());
    if (playing_) {
      // Two 5-by-18 bars span cx-7..cx-2 and cx+2..cx+7, symmetric about the centre.
      context.fillRect({cx - 7, cy - 9, 5, 18});
      context.fillRect({cx + 2, cy - 9, 5, 18});
    } else {
      gfx::Path triangle;
      triangle.moveTo({cx - 6, cy - 10}).lineTo({cx + 10, cy}).lineTo({cx - 6, cy + 10}).close();
      context.fillPath(triangle);
    }
    context.restoreState();
  }

 private:
  bool playing_ = false;
};

}  // namespace

// The track of the movie's time: the part played in white, the rest dimmed, a round thumb where it
// stands. A touch moves the thumb with the finger; lifting the finger seeks there.
class MoviePlayerViewController::Scrubber : public ui::Control {
 public:
  double value() const { return value_; }
  void setValue(double value) {
    // Updates from refreshControls are ignored while the finger is down, so the thumb stays under
    // it.
    if (isTracking()) return;  // the finger decides while it is down
    value_ = std::clamp(value, 0.0, 1.0);
    setNeedsDisplay();
  }
  std::function<void(double)> onSeek;

  void touchesBegan(const ui::Touch& touch) override {
    follow(touch);
    ui::Control::touchesBegan(touch);
  }
  void touchesMoved(const ui::Touch& touch) override {
    follow(touch);
    ui::Control::touchesMoved(touch);
  }
  void touchesEnded(const ui::Touch& touch) override {
    follow(touch);
    ui::Control::touchesEnded(touch);
    // A seek is requested only when the finger lifts, at the last followed position; begin and
    // move just redraw.
    if (onSeek) onSeek(value_);
  }

  void draw(gfx::DrawingContext& context, const gfx::Rect&) override {
    const gfx::Rect track = trackRect();
    context.saveState();
    context.setFillColor(gfx::Color::white(1, 0.35));
    context.fillRect(track);
    const double x = track.x() + track.width() * value_;
    context.setFillColor(gfx::Color::whiteColor());
    context.fillRect({track.x(), track.y(), x - track.x(), track.height()});
    context.fillEllipse({x - 7, bounds().midY() - 7, 14, 14});
    context.restoreState();
  }

 private:
  // The track is inset 7 points on each side, half the 14-point thumb, so the thumb stays inside
  // the bounds at 0 and at 1.
  gfx::Rect trackRect() const { return {7, bounds().midY() - 1.5, std::max(0.0, bounds().width() - 14), 3}; }
  void follow(const ui::Touch& touch) {
    const gfx::Rect track = trackRect();
    // A scrubber 14 points wide or less has no track width, so touches leave the value alone
    // instead of dividing by zero or less.
    if (track.width() <= 0) return;
    // For example, a 214-point scrubber has a 200-point track from x 7, and a touch at x 107 gives
    // (107-7)/200 = 0.5.
    value_ = std::clamp((touch.locationIn(this).x - track.x()) / track.width(), 0.0, 1.0);
    setNeedsDisplay();
  }

  double value_ = 0;
};

MoviePlayerViewController::MoviePlayerViewController(std::string contentURL) : contentURL_(std::move(contentURL)) {}

// Stops playback, cancels a download still under way and deletes the downloaded file. Errors from
// the remove are ignored.
MoviePlayerViewController::~MoviePlayerViewController() {
  player_->pause();
  if (download_) download_->cancel();
  if (downloadedFile_) {
    std::error_code ec;
    std::filesystem::remove(*downloadedFile_, ec);
  }
}

std::shared_ptr<ui::Control> MoviePlayerViewController::scrubber() const { return scrubber_; }

void MoviePlayerViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::blackColor());

  playerView_ = std::make_shared<VideoPlayerView>(player_);
  playerView_->setVideoGravity(CameraVideoGravity::ResizeAspect);
  view()->addSubview(playerView_);
  // The view redraws with every new picture; the times and the scrubber follow along.
  player_->frameChanged = [redraw = player_->frameChanged, weak = weakThis<MoviePlayerViewController>()] {
    if (redraw) redraw();
    if (auto self = weak.lock()) self->refreshControls();
  };
  player_->delegate = std::static_pointer_cast<VideoPlayerDelegate>(sharedThis<MoviePlayerViewController>());

  statusLabel_ = std::make_shared<ui::Label>();
  statusLabel_->setTextColor(gfx::Color::whiteColor());
  statusLabel_->setTextAlignment(gfx::TextAlignment::Center);
  view()->addSubview(statusLabel_);

  topBar_ = std::make_shared<ui::View>();
  topBar_->setBackgroundColor(kBarColor);
  view()->addSubview(topBar_);
  doneButton_ = std::make_shared<ui::Button>();
  doneButton_->setTitle(kDoneTitle);
  doneButton_->setTitleColor(gfx::Color::whiteColor());
  doneButton_->setTitleColor(gfx::Color::lightGrayColor(), ui::ControlStateHighlighted);
  doneButton_->titleLabel().setFont(gfx::Font::boldSystemFont(15));
  doneButton_->addAction(ui::ControlEventTouchUpInside,
                         guarded<MoviePlayerViewController>([](MoviePlayerViewController& self, ui::Control&) { self.done(); }));
  topBar_->addSubview(doneButton_);
  // Both time labels share font and colour; only the elapsed one is right-aligned, against the
  // scrubber.
  for (auto* label : {&elapsedLabel_, &remainingLabel_}) {
    *label = std::make_shared<ui::Label>();
    (*label)->setFont(gfx::Font::systemFont(12));
    (*label)->setTextColor(gfx::Color::whiteColor());
    topBar_->addSubview(*label);
  }
  elapsedLabel_->setTextAlignment(gfx::TextAlignment::Right);
  scrubber_ = std::make_shared<Scrubber>();
  scrubber_->setAccessibilityLabel(kScrubberLabel);
  scrubber_->onSeek = guarded<MoviePlayerViewController>(
      [](MoviePlayerViewController& self, double fraction) { self.seekToFraction(fraction); });
  topBar_->addSubview(scrubber_);

  bottomBar_ = std::make_shared<ui::View>();
  bottomBar_->setBackgroundColor(kBarColor);
  view()->addSubview(bottomBar_);
  auto playButton = std::make_shared<PlaybackButton>();
  playButton->addAction(ui::ControlEventTouchUpInside, guarded<MoviePlayerViewController>(
                                                           [](MoviePlayerViewController& self, ui::Control&) { self.togglePlayback(); }));
  playButton_ = playButton;
  bottomBar_->addSubview(playButton_);

  // load comes last, because it and fail write to the status label and refresh controls that must
  // already exist.
  layOut();
  refreshControls();
  load();
}

void MoviePlayerViewController::viewWillLayoutSubviews() {
  ui::ViewController::viewWillLayoutSubviews();
  // This can run before viewDidLoad has built the bars; a set topBar_ shows there is something to
  // place.
  if (topBar_) layOut();
}

void MoviePlayerViewController::layOut() {
  const gfx::Rect b = view()->bounds();
  playerView_->setFrame(b);
  statusLabel_->setFrame({0, b.midY() - 15, b.width(), 30});
  topBar_->setFrame({0, 0, b.width(), kStatusBarHeight + kBarHeight});
  doneButton_->setFrame({6, kStatusBarHeight, 52, kBarHeight});
  elapsedLabel_->setFrame({60, kStatusBarHeight, kTimeWidth, kBarHeight});
  const double scrubberX = 60 + kTimeWidth + 4;
  // The scrubber gets the room between the two time labels. At 320 points wide it starts at x 108
  // and is 320-108-4-44-8 = 156 wide, so the time left sits at 268..312. The width is clamped at 0
  // for narrow views.
  const double scrubberWidth = std::max(0.0, b.width() - scrubberX - 4 - kTimeWidth - 8);
  scrubber_->setFrame({scrubberX, kStatusBarHeight, scrubberWidth, kBarHeight});
  remainingLabel_->setFrame({scrubberX + scrubberWidth + 4, kStatusBarHeight, kTimeWidth, kBarHeight});
  bottomBar_->setFrame({0, b.height() - kBottomBarHeight, b.width(), kBottomBarHeight});
  playButton_->setFrame({(b.width() - kBarHeight) / 2, (kBottomBarHeight - kBarHeight) / 2, kBarHeight, kBarHeight});
}

void MoviePlayerViewController::load() {
  if (!isWebAddress(contentURL_)) {
    auto file = filePathFromURL(contentURL_);
    if (file) open(*file);
    else fail();
    return;
  }
  statusLabel_->setText(kLoadingText);
  // One channel, made on first use, serves every controller's downloads.
  static net::RequestChannel channel("");
  download_ = channel.download(
      contentURL_, nullptr, nullptr,
      [weak = weakThis<MoviePlayerViewController>()](const net::HttpResponse&,
                                                     const std::optional<std::filesystem::path>& file,
                                                     const std::optional<base::Error>& error) {
        // When the controller is gone before the download ends, the file is deleted here, since
        // nothing else holds it.
        auto self = weak.lock();
        if (!self) {
          std::error_code ec;
          if (file) std::filesystem::remove(*file, ec);
          return;
        }
        self->download_.reset();
        // The cancel made by done shows no failure text.
        if (error && error->code == net::kURLErrorCancelled) return;  // closed while it came
        if (error || !file) return self->fail();
        // The path is kept before opening, so the destructor deletes the file even if the movie
        // turns out unplayable.
        self->downloadedFile_ = *file;
        self->open(*file);
      });
}

void MoviePlayerViewController::open(const std::filesystem::path& file) {
  auto prepared = std::make_shared<VideoPlayer::PreparedItem>();
  // Preparing the file runs in the background; the shared item carries the result to the
  // completion, which passes it to play.
  base::runInBackground([prepared, file] { *prepared = VideoPlayer::prepare(file); },
                        guarded<MoviePlayerViewController>(
                            [prepared](MoviePlayerViewController& self) { self.play(std::move(*prepared)); }));
}

void MoviePlayerViewController::play(VideoPlayer::PreparedItem item) {
  // A missing or unplayable asset shows the failure text instead of playing.
  if (!item.asset || !item.asset->isPlayable()) return fail();
  statusLabel_->setText("");
  player_->setItem(std::move(item));
  player_->play();
  refreshControls();
}

void MoviePlayerViewController::fail() {
  statusLabel_->setText(kFailureText);
  refreshControls();
}

void MoviePlayerViewController::refreshControls() {
  if (!playButton_) return;
  // With no item the duration is 0, which disables play and the scrubber and puts the thumb at 0.
  const double duration = player_->item() ? player_->item()->duration() : 0;
  const double now = player_->currentTime();
  static_cast<PlaybackButton&>(*playButton_).setPlaying(player_->isPlaying());
  playButton_->setEnabled(duration > 0);
  scrubber_->setEnabled(duration > 0);
  scrubber_->setValue(duration > 0 ? now / duration : 0);
  elapsedLabel_->setText(clockText(now, false));
  // For example, at 10.4 s of 75.2 s this shows 0:10 elapsed and -1:05 left (64.8 rounded up).
  remainingLabel_->setText("-" + clockText(duration - now, true));
}

void MoviePlayerViewController::togglePlayback() {
  const auto& item = player_->item();
  if (!item || !item->isPlayable()) return;
  if (player_->isPlaying()) {
    player_->pause();
  } else {
    // At the end, play starts the movie again.
    if (player_->currentTime() >= item->duration()) player_->seekToTime(0);
    player_->play();
  }
  refreshControls();
}

void MoviePlayerViewController::seekToFraction(double fraction) {
  const auto& item = player_->item();
  if (!item || !item->isPlayable()) return;
  // For example, 0.25 of a 120 s movie seeks to 30 s.
  player_->seekToTime(std::clamp(fraction, 0.0, 1.0) * item->duration());
  refreshControls();
}

void MoviePlayerViewController::done() {
  player_->pause();
  if (download_) download_->cancel();
  refreshControls();
  // The download is cancelled before dismissing; its completion then sees the cancel error and
  // returns.
  dismissViewController(true);
}

void MoviePlayerViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // Playback stops whenever the screen goes, whether by done or otherwise.
  player_->pause();
  refreshControls();
}

// Refreshes the controls so they show the player's state at the end of the item.
void MoviePlayerViewController::playerDidReachEndForItem(VideoPlayer&) { refreshControls(); }

}  // namespace services
