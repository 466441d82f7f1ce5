// A browser follows an installation on the progress page until it ends, takes
// the log, and changes the preferences, against a stand-in backend.
//   BASE_URL, TOKEN and OUTCOME ("success" or "failure") from the environment.
import { check, finish, launchBrowser, openPage, refusedRowMarking, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const failure = process.env.OUTCOME === 'failure';
const browser = await launchBrowser();
try {
    const { page } = await openPage(browser, { acceptDownloads: true });
    const served = await (await page.goto(`${base}?secret=${process.env.TOKEN}`)).text();
    check(new URL(page.url()).pathname === '/install_progress.html', 'a running installation is the current page');
    check(served.includes('id="tavik_waiting" >'), 'a waiting product shows its note');
    check(served.includes('id="successor" method="get" action="/summary.html" style="display:none"'),
          'the OK button waits for the end');
    await page.waitForSelector('#successor', { state: 'visible', timeout: 120000 });
    await snapshot(page, `progress-${process.env.OUTCOME}`);
    const console = await page.innerText('#console_content');
    check(console.includes('Unpacking <tavik>') && console.includes('Setting up'), 'the console shows every part as text');
    if (failure) {
        check(await page.isVisible('#tavik_error'), 'the failed product is marked');
        check(await page.isVisible('#error_box'), 'the failure box is shown');
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#error_box a')]);
        check(download.suggestedFilename() === 'vellomark-installation-log.txt', 'the log downloads as its file');
        const stream = await download.createReadStream();
        let text = '';
        for await (const chunk of stream) text += chunk;
        check(text === 'first line\nsecond line\n', 'the log keeps its lines');
    } else {
        check(await page.isVisible('#tavik_ok'), 'the installed product is marked');
        check(await page.isVisible('#success_message'), 'the success text is shown');
        check(!(await page.isVisible('#console_box')), 'the console is put away');
        const width = await page.evaluate(() => document.getElementById('tavik_filled_part').style.width);
        check(width === '100%', 'a percentage above 100 fills the gauge exactly');
    }

    await page.goto(`${base}preferences.html`);
    check(await page.isVisible('#target_dir') && !(await page.isVisible('#mirror_url')), 'the official source shows its rows');
    check((await page.content()).includes('<!--') && !(await page.isVisible('#tarball')), 'no ports settings off FreeBSD');
    await page.selectOption('#srctype', 'mirror');
    check(await page.isVisible('#mirror_url'), 'a mirror source shows its address row');
    await page.check('#use_proxy');
    check(await page.isVisible('#proxyBlock'), 'the proxy box shows the proxy rows');
    await page.fill('input[name="mirror_url"]', 'ftp:/broken');
    await Promise.all([page.waitForNavigation(), page.click('button[type="submit"]')]);
    await snapshot(page, 'preferences');
    check(await page.isVisible('.form-error-description'), 'a refused address is marked');
    const marking = await refusedRowMarking(page);
    check(marking.rowDiffers && marking.nameDiffers && marking.reasonStandsOut && marking.reasonBelow,
          `the refused address's row looks different from the accepted ones ${JSON.stringify(marking)}`);
    check(await page.inputValue('input[name="proxy_pwd"]') === '********', 'the proxy password is not shown');
    check(await page.isVisible('#proxy-auth'), 'saved values come back with their rows shown');
    check(page.problems.length === 0, `no script error on these pages ${page.problems.join('; ')}`);
} finally {
    await browser.close();
}
finish();
